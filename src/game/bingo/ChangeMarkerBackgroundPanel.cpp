/*
 * Switches between two tabs of choices and announces the picked id through an event before
 * closing. Both tab buttons lead to SelectTab, which resets the two tabs and then dresses the
 * chosen one, so one grid at a time is visible.
 */
#include "game/bingo/ChangeMarkerBackgroundPanel.h"

#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Wiring.h"
#include "shell/MyExtension.h"
#include "shell/Utility.h"

namespace {

void ColourCaption(engine::Button* tab, engine::Color colour) {
    if (auto* caption = tab->GetComponentInChildren<engine::Label>(true)) {
        caption->SetColor(colour);
    }
}

} // namespace

void ChangeMarkerBackgroundPanel::Awake() {
    engine::RequireWired(*this, {{"btnMarker", btnMarker},
                                 {"btnBackground", btnBackground},
                                 {"gameObjectMarkerContainer", gameObjectMarkerContainer},
                                 {"gameObjectBackgroundContainer", gameObjectBackgroundContainer}});
}

// Selecting a tab on each enabling discards whichever tab was left open the last time.
void ChangeMarkerBackgroundPanel::OnEnable() {
    OnMarkerButtonTap();
}

void ChangeMarkerBackgroundPanel::OnMarkerButtonTap() {
    SelectTab(btnMarker, gameObjectMarkerContainer);
}

void ChangeMarkerBackgroundPanel::OnBackgroundButtonTap() {
    SelectTab(btnBackground, gameObjectBackgroundContainer);
}

void ChangeMarkerBackgroundPanel::SelectTab(engine::Button* tab, engine::Node* grid) {
    // Must come first: the reset enables both buttons, hides both grids and whitens both captions,
    // which would undo the choice made below.
    ResetPanelsAndButtons();
    tab->SetInteractable(false);
    ColourCaption(tab, Utility::GetYellowColor());
    grid->SetActive(true);
}

void ChangeMarkerBackgroundPanel::ResetPanelsAndButtons() {
    if (!IsActiveAndEnabled()) {
        // If opening runs OnEnable, the markers tab gets selected on the way. The lines below
        // clear that again, so a call for the backgrounds still ends on its own tab.
        MyExtension::Open(this);
    }
    btnMarker->SetInteractable(true);
    btnBackground->SetInteractable(true);
    gameObjectMarkerContainer->SetActive(false);
    gameObjectBackgroundContainer->SetActive(false);
    ColourCaption(btnMarker, engine::Color::White());
    ColourCaption(btnBackground, engine::Color::White());
}

void ChangeMarkerBackgroundPanel::ChangeGameMarker(std::int32_t markerId) {
    // Listeners are told the id while the panel is still open.
    eventMarkerChanged.Invoke(markerId);
    ClosePanel();
}

void ChangeMarkerBackgroundPanel::ChangeGameBackground(std::int32_t backgroundId) {
    eventBackgroundChanged.Invoke(backgroundId);
    ClosePanel();
}

void ChangeMarkerBackgroundPanel::ClosePanel() {
    MyExtension::Close(this);
}
