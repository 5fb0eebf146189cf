#pragma once
// What the bingo and the pongo ticket share: a server ticket record laid onto the cells,
// drawn numbers marked, the three-to-go ring, the pattern-win message (5 seconds after the
// last win) and the sign of a claim's result. SelectedNumberCount is what the ticket list
// sorts and highlights by: the marks, or 99999 once claimed with success and -1 once refused.
// While the player's large-number setting is on the ticket takes its large measures (a wider,
// taller card with larger cells and numbers), and follows a change of the setting at once.

#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/Math.h"
#include "net/GameRecords.h"
#include "shell/UIManager.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Button;
class GridLayoutGroup;
class Label;
class Node;
} // namespace engine

class BingoTicketSingleCellData;

class BingoTicket : public engine::Behaviour {
public:
    static constexpr double PATTERN_MESSAGE_SECONDS = 5;
    static constexpr std::int32_t CLAIMED_COUNT = 99999;
    static constexpr std::int32_t REFUSED_COUNT = -1;
    static constexpr const char* HIDE_PATTERN_MESSAGE = "HidePatternWinningNotification";

    engine::Node* gameObjectTicketResult = nullptr;
    engine::Node* gameObjectTicketSumbitPositive = nullptr;
    engine::Node* gameObjectTicketSumbitNegative = nullptr;
    engine::Button* btnTicketSubmit = nullptr;
    engine::Color colorNormalText;
    engine::Color colorMarkerText;
    engine::Label* txtPatternWinningNotification = nullptr;
    engine::Label* txtTicketNumber = nullptr;
    std::vector<BingoTicketSingleCellData*> ticketCellList;
    GameTicketData gameTicketData;
    TicketMarkerCellData markerData;
    // The ticket's measures in one mode, set by the design: the card, the grid's cells, the
    // cells' numbers and the captions of the line above the grid (the ticket number and what
    // shares its line). A zero leaves the design's own measure.
    struct TicketSize {
        engine::Vec2 card;
        float cellSize = 0;
        float numberFontSize = 0;
        float captionFontSize = 0;
    };
    TicketSize normalSize;
    // While the large-number setting is on.
    TicketSize largeSize;
    // The grid of the cells, resized with them; absent on a design without one.
    engine::GridLayoutGroup* gridTicketCells = nullptr;

    void SetData(const GameTicketData& data, const TicketMarkerCellData& marker);
    void MarkNewWithdrawNumber(std::int32_t newWithdrawNumber, bool playSound,
                               bool ignoreTicketSubmition);
    void MarkWithdrawNumber(const std::vector<std::int32_t>& numberList);
    void ModifyMarkerDesign(const TicketMarkerCellData& marker);
    void SetHighlightTicket(bool value);
    bool ManualSelectionAllowed() const { return _manualSelectionAllowed; }
    void SetManualSelectionAllowed(bool value);
    void PatternWinningNotification(const std::string& patternName);
    void HidePatternWinningNotification();
    void TicketSubmitAction(bool ticketResult, bool ticketSubmitFail, bool fullHouse);

    const std::string& TicketId() const { return gameTicketData.id; }
    std::int32_t TotalTicketNumberCount() const { return _totalTicketNumberCount; }
    std::int32_t SelectedNumberCount() const;
    std::vector<std::int32_t> GetListOfMarkedNumbers() const;
    // Largest SelectedNumberCount first.
    static bool ReverseSortBySelectedNumber(const BingoTicket* b1, const BingoTicket* b2);

    // A cell's mark went on (+1) or off (-1).
    void MarkChanged(int delta) { markedCount_ += delta; }

    // The node whose visibility is the pattern-win message; null before the first win.
    engine::Node* PatternMessageContainer() const;

protected:
    void Awake() override;

private:
    void ApplyTicketSize();

    bool _manualSelectionAllowed = false;
    std::int32_t _totalTicketNumberCount = 0;
    engine::Node* patternMessage_ = nullptr;
    // Kept beside the cells so that a drawn number and the sort read no cell they do not
    // change: the cells' numbers in order, and how many are marked.
    std::vector<std::int32_t> cellNumbers_;
    std::int32_t markedCount_ = 0;
    bool highlightShown_ = false;
};
