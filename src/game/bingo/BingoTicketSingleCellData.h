#pragma once
// One number cell of a live ticket: the number, the marker beneath it while it is marked and
// the three-to-go ring while the ticket is close to a win. In manual marking a tap toggles the
// mark, but on the bingo screen only for a drawn number while the game is running, and the
// screen is told of every toggle. The free cell (number 0) shows nothing and never takes a tap.

#include "engine/Behaviour.h"
#include "engine/Color.h"

#include <cstdint>
#include <string>

namespace engine {
class Button;
class Image;
class Label;
} // namespace engine

struct TicketMarkerCellData;
class BingoTicket;

class BingoTicketSingleCellData : public engine::Behaviour {
public:
    bool isNumberSelected = false;
    engine::Image* imgNumberSelectionMarker = nullptr;
    engine::Image* imgNumberHighlightMarker = nullptr;
    engine::Button* button = nullptr;
    engine::Label* txtNumber = nullptr;
    engine::Color colorNormalText;
    engine::Color colorMarkerNumber;
    bool isEmptyCell = false;
    std::string ticketId;

    void CellNumber(const std::string& number, engine::Color normalText,
                    engine::Color markerNumber, engine::Color colorMarkerSelectionCircle,
                    engine::Color colorMarkerHighlightCircle, const std::string& id);
    void HighlightNormalNumber(bool highlight, const TicketMarkerCellData& markerData);
    void ApplyNormalMarkerTheme(const TicketMarkerCellData& markerData);
    void HighlightUnMarkedNumber(bool highlight);
    // Bound to the cell's button.
    void ManualMarkerSelection();
    void SetManualSelectionAllowed(bool value);
    // Marks or unmarks the number; the owning ticket keeps count of its marks.
    void SetNumberSelected(bool selected);
    void SetOwner(BingoTicket* ticket) { owner_ = ticket; }

    std::int32_t Number() const { return _number; }
    // The three-to-go ring is on.
    bool Highlighted() const;

protected:
    void Awake() override;

private:
    void MakeSelectionMarker();
    void SetNumberColor(engine::Color color);

    std::int32_t _number = 0;
    BingoTicket* owner_ = nullptr;
};
