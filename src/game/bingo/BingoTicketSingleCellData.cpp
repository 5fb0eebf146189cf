/*
 * Draws one number cell and changes its mark, either for a drawn number or for a tap. For a drawn
 * number the ticket calls HighlightNormalNumber and then SetNumberSelected; a tap runs
 * ManualMarkerSelection, which also informs an open screen. Both ways pass through
 * SetNumberSelected, which keeps the owning ticket's count in step with the flag. The marker and
 * the ring are made from UIManager's templates when first needed and are afterwards only switched
 * on and off.
 */
#include "game/bingo/BingoTicketSingleCellData.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Wiring.h"
#include "game/bingo/BingoTicket.h"
#include "game/bingo/TicketScreen.h"
#include "shell/SoundManager.h"
#include "shell/UIManager.h"

#include <charconv>

namespace {

// Gives null when the template is unset, makes no node or holds no image, so callers check the
// result before use.
engine::Image* MakeFromTemplate(const Prefab& prefab, engine::Node* parent) {
    if (!prefab) {
        return nullptr;
    }
    engine::Node* node = prefab(parent);
    return node != nullptr ? node->GetComponentInChildren<engine::Image>(true) : nullptr;
}

} // namespace

void BingoTicketSingleCellData::Awake() {
    engine::RequireWired(*this, {{"button", button}, {"txtNumber", txtNumber}});
    if (button != nullptr) {
        // Cleared first so that the handler is bound once; bound twice, a tap would toggle the
        // mark on and straight off again.
        button->onClick.RemoveAllListeners();
        button->onClick.Add(this, [this] { ManualMarkerSelection(); });
    }
}

void BingoTicketSingleCellData::CellNumber(const std::string& number, engine::Color normalText,
                                           engine::Color markerNumber, engine::Color,
                                           engine::Color, const std::string& id) {
    std::int32_t value = 0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    // The whole text must be a number that fits: "12" gives 12, while "12a" or an empty text gives
    // 0.
    _number = ec == std::errc() && end == number.data() + number.size() ? value : 0;
    // Blankness is decided by the text "0" alone, not by the parsed value.
    isEmptyCell = number == "0";
    if (txtNumber != nullptr) {
        txtNumber->SetText(isEmptyCell ? std::string() : number);
    }
    colorNormalText = normalText;
    colorMarkerNumber = markerNumber;
    ticketId = id;
}

void BingoTicketSingleCellData::SetNumberColor(engine::Color color) {
    if (txtNumber != nullptr) {
        txtNumber->SetColor(color);
    }
}

void BingoTicketSingleCellData::MakeSelectionMarker() {
    if (imgNumberSelectionMarker != nullptr) {
        return;
    }
    auto* ui = UIManager::Instance;
    if (ui == nullptr) {
        return;
    }
    imgNumberSelectionMarker = MakeFromTemplate(ui->GetTicketMarker(), GetNode());
    if (imgNumberSelectionMarker != nullptr) {
        // Beneath the number.
        engine::Node* marker = imgNumberSelectionMarker->GetNode();
        // The image may lie deeper in the template, but sibling order counts only among the cell's
        // own children. The climb therefore ends at the node directly below the cell.
        while (marker->Parent() != GetNode()) {
            marker = marker->Parent();
        }
        marker->SetAsFirstSibling();
        // A starting colour only; ApplyNormalMarkerTheme replaces it with the player's marker
        // colour.
        imgNumberSelectionMarker->SetColor(ui->defaultMarker.colorMarker);
    }
}

void BingoTicketSingleCellData::HighlightNormalNumber(bool highlight,
                                                      const TicketMarkerCellData& markerData) {
    MakeSelectionMarker();
    if (imgNumberSelectionMarker != nullptr) {
        imgNumberSelectionMarker->GetNode()->SetActive(highlight);
    }
    if (highlight) {
        // The ring has to go now: once the cell is marked, HighlightUnMarkedNumber returns early
        // and would no longer hide it.
        if (imgNumberHighlightMarker != nullptr) {
            imgNumberHighlightMarker->GetNode()->SetActive(false);
        }
        SetNumberColor(colorMarkerNumber);
        // Runs last, so the number ends up in the theme's text colour and not in the one set just
        // before.
        ApplyNormalMarkerTheme(markerData);
    } else {
        SetNumberColor(colorNormalText);
    }
}

// Switches the marker on whatever the cell's state, so it is meant for cells that are marked or
// about to be.
void BingoTicketSingleCellData::ApplyNormalMarkerTheme(const TicketMarkerCellData& markerData) {
    MakeSelectionMarker();
    if (imgNumberSelectionMarker != nullptr) {
        imgNumberSelectionMarker->GetNode()->SetActive(true);
        imgNumberSelectionMarker->SetSprite(markerData.spriteTicketMarker);
        imgNumberSelectionMarker->SetColor(markerData.colorMarker);
    }
    SetNumberColor(markerData.colorMarkerText);
}

void BingoTicketSingleCellData::HighlightUnMarkedNumber(bool highlight) {
    if (isNumberSelected || isEmptyCell) {
        return;
    }
    // The ring is made only when it is to be shown; hiding one that was never made does nothing.
    if (highlight && imgNumberHighlightMarker == nullptr) {
        if (auto* ui = UIManager::Instance) {
            imgNumberHighlightMarker =
                MakeFromTemplate(ui->GetTicketHighlightedMarker(), GetNode());
        }
    }
    if (imgNumberHighlightMarker != nullptr) {
        imgNumberHighlightMarker->GetNode()->SetActive(highlight);
    }
}

bool BingoTicketSingleCellData::Highlighted() const {
    return imgNumberHighlightMarker != nullptr &&
           imgNumberHighlightMarker->GetNode()->ActiveSelf();
}

void BingoTicketSingleCellData::SetManualSelectionAllowed(bool value) {
    if (button != nullptr) {
        // Reads the label's text, so it must run after CellNumber. A blank cell stays untappable
        // even when manual marking is allowed.
        button->SetInteractable(value && txtNumber != nullptr && !txtNumber->Text().empty());
    }
}

void BingoTicketSingleCellData::SetNumberSelected(bool selected) {
    // Only a real change is reported, so a number tapped first and drawn later adds 1 to the
    // ticket's count, not 2.
    if (selected == isNumberSelected) {
        return;
    }
    isNumberSelected = selected;
    if (owner_ != nullptr) {
        owner_->MarkChanged(selected ? 1 : -1);
    }
}

void BingoTicketSingleCellData::ManualMarkerSelection() {
    // On a live game screen (bingo or pongo) a tap counts only for a drawn number of a running
    // game; elsewhere (no screen above the ticket, or one that is closed) it toggles unchecked.
    auto* screen = GetNode()->GetComponentInParent<TicketScreen>();
    const bool onBingoScreen = screen != nullptr && screen->TicketScreenOpen();
    if (onBingoScreen && (!screen->IsNumberWithdrawn(_number) ||
                          screen->GameStatus() != UnityConstants::GAME_STATUS::Running)) {
        return;
    }
    if (auto* sound = SoundManager::Instance) {
        sound->TicketNumberSelection();
    }
    // The flag flips before the rest, because the colour, the marker and the report to the screen
    // all read the new state.
    SetNumberSelected(!isNumberSelected);
    SetNumberColor(isNumberSelected ? colorMarkerNumber : colorNormalText);
    MakeSelectionMarker();
    if (imgNumberSelectionMarker != nullptr) {
        imgNumberSelectionMarker->GetNode()->SetActive(isNumberSelected);
    }
    if (onBingoScreen) {
        screen->ManualMarkerSelectionAction(ticketId, _number, isNumberSelected);
    }
}
