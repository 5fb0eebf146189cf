#pragma once
// The 5x5 bingo ticket: a BingoTicket with the claim button, which submits the ticket's marks
// as a winner while the game runs. The answer shows a refusal on the ticket; a valid claim is
// shown by the full-house broadcast that follows it. NumberToGo is the fewest numbers the
// ticket lacks for a pattern still open in the game, shown on the ticket as "2 TO GO".

#include "engine/Color.h"
#include "game/bingo/BingoTicket.h"
#include "game/bingo/NumbersToGo.h"
#include "net/EventResponse.h"

#include <array>
#include <cstdint>

namespace engine {
class Label;
}

class PrefabBingoGameTicket5x5 : public BingoTicket {
public:
    // Counts shown on the ticket, and the colour of each from one to go upwards.
    static constexpr std::int32_t SHOWN_NUMBER_TO_GO = 5;
    static constexpr const char* NUMBER_TO_GO_SUFFIX = " TO GO";

    // Absent on a ticket design without the count.
    engine::Label* txtNumberToGo = nullptr;
    std::array<engine::Color, SHOWN_NUMBER_TO_GO> colorNumberToGo{};

    // Bound to the claim button.
    void OnBingoButtonTap();
    // The claim's answer: a refusal shows on the ticket, any other failure in the popup.
    void SubmitTicketAnswer(const EventResponse<::SubmitTicketResponse>& response);
    // The patterns still open in the game; all until the screen says otherwise.
    void SetOpenPatterns(NumbersToGo::PatternMask open) { openPatterns_ = open; }
    // NumberToGo from the marks and the open patterns; NO_OPEN_PATTERN for a ticket that is out
    // of play (claimed, refused) or when no pattern is open. The label follows.
    void RefreshNumberToGo();
    std::int32_t NumberToGo() const { return _numberToGo; }
    void SetNumberToGo(std::int32_t value) { _numberToGo = value; }
    // Smallest NumberToGo first.
    static bool SortBySelectedNumber(const PrefabBingoGameTicket5x5* b1,
                                     const PrefabBingoGameTicket5x5* b2);

private:
    void ShowNumberToGo();

    std::int32_t _numberToGo = 0;
    NumbersToGo::PatternMask openPatterns_ = NumbersToGo::ALL_PATTERNS;
    // The count the label shows; none before the first refresh.
    std::int32_t shownNumberToGo_ = NumbersToGo::NO_OPEN_PATTERN - 1;
};
