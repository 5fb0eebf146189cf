/*
 * Checks a panel with two tabs, markers and backgrounds, from which one picture is chosen. A tap
 * on a tab button swaps the grids; a tap on a choice sends its id through that tab's event and
 * closes the panel. The tests find their buttons by node name, so they depend on the names the
 * screen builder gives.
 */
#include "game/bingo/ChangeMarkerBackgroundPanel.h"

#include "engine/Button.h"
#include "engine/Label.h"
#include "game/DisplayFixture.h"
#include "scene/GameDisplayScreens.h"
#include "scene/Theme.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

class ThemePanelTest : public displaytest::DisplayTest {
protected:
    // The scene and the game node exist already, as the base class builds them in its constructor.
    void SetUp() override { panel = GameDisplayScreens::BuildThemePanel(game); }

    // False means either that no node has this name or that its button refused the click.
    bool Tap(const std::string& name) {
        engine::Node* node = panel->GetNode()->FindDescendant(name);
        return node != nullptr && node->GetComponent<engine::Button>()->Click();
    }
    // The tab that is chosen: its button cannot be pressed, its caption is yellow, its grid
    // is the one shown.
    void ExpectTab(engine::Button* chosen, engine::Node* grid, engine::Button* other,
                   engine::Node* otherGrid) {
        EXPECT_FALSE(chosen->Interactable());
        EXPECT_TRUE(other->Interactable());
        EXPECT_EQ(chosen->GetComponentInChildren<engine::Label>()->Color(), Theme::ACCENT);
        EXPECT_EQ(other->GetComponentInChildren<engine::Label>()->Color(), engine::Color::White());
        EXPECT_TRUE(Shown(grid));
        EXPECT_FALSE(Shown(otherGrid));
    }
    void ExpectMarkersTab() {
        ExpectTab(panel->btnMarker, panel->gameObjectMarkerContainer, panel->btnBackground,
                  panel->gameObjectBackgroundContainer);
    }

    ChangeMarkerBackgroundPanel* panel = nullptr;
};

TEST_F(ThemePanelTest, OpeningAlwaysStartsOnTheMarkersTab) {
    MyExtension::Open(panel);
    ExpectMarkersTab();
    ASSERT_TRUE(Tap(GameDisplayScreens::BACKGROUND_TAB_NAME));
    ExpectTab(panel->btnBackground, panel->gameObjectBackgroundContainer, panel->btnMarker,
              panel->gameObjectMarkerContainer);
    // The chosen tab's button does not take a second tap.
    EXPECT_FALSE(Tap(GameDisplayScreens::BACKGROUND_TAB_NAME));
    // Closed while the backgrounds tab is chosen; otherwise the reopening would show nothing about
    // the return to the markers.
    panel->ClosePanel();
    MyExtension::Open(panel);
    ExpectMarkersTab();
}

TEST_F(ThemePanelTest, AChoiceAnnouncesItsIdAndClosesThePanel) {
    std::vector<int> backgrounds, markers;
    // Each event has its own list, so an id sent through the wrong event is noticed. The handlers
    // hold the vectors by reference, and these must therefore outlive the taps.
    panel->eventBackgroundChanged.Add(panel, [&](int id) { backgrounds.push_back(id); });
    panel->eventMarkerChanged.Add(panel, [&](int id) { markers.push_back(id); });

    MyExtension::Open(panel);
    // The backgrounds grid has to be brought up first, since the panel opens on the markers.
    ASSERT_TRUE(Tap(GameDisplayScreens::BACKGROUND_TAB_NAME));
    ASSERT_TRUE(Tap(GameDisplayScreens::BackgroundChoiceName(4)));
    EXPECT_EQ(backgrounds, std::vector<int>{4});
    EXPECT_FALSE(Shown(panel));
    // The receivers' rule: ids 2 to 5 pick their picture, any other id the first.
    EXPECT_EQ(ui->GetBackgroundSprite(4), Pictures::Get().Background(4));
    EXPECT_EQ(ui->GetBackgroundSprite(9), Pictures::Get().Background(1));

    MyExtension::Open(panel);
    ASSERT_TRUE(Tap(GameDisplayScreens::MarkerChoiceName(1)));
    EXPECT_EQ(markers, std::vector<int>{1});
    // Still the single entry from before: choosing a marker must not raise the background event.
    EXPECT_TRUE(backgrounds.size() == 1);
    EXPECT_FALSE(Shown(panel));
}

} // namespace
