#pragma once
// The 5x5 bingo ticket: a BingoTicket with the claim button, which submits the ticket's marks
// as a winner while the game runs. The answer shows a refusal on the ticket; a valid claim is
// shown by the full-house broadcast that follows it.

#include "game/bingo/BingoTicket.h"
#include "net/EventResponse.h"

#include <cstdint>

namespace engine {
class Label;
}

class PrefabBingoGameTicket5x5 : public BingoTicket {
public:
    engine::Label* txtNumberToGo = nullptr;

    // Bound to the claim button.
    void OnBingoButtonTap();
    // The claim's answer: a refusal shows on the ticket, any other failure in the popup.
    void SubmitTicketAnswer(const EventResponse<::SubmitTicketResponse>& response);
    // The n-to-go figure is not computed: it keeps its value.
    void RefreshNumberToGo() {}
    std::int32_t NumberToGo() const { return _numberToGo; }
    void SetNumberToGo(std::int32_t value) { _numberToGo = value; }
    // Smallest NumberToGo first.
    static bool SortBySelectedNumber(const PrefabBingoGameTicket5x5* b1,
                                     const PrefabBingoGameTicket5x5* b2);

private:
    std::int32_t _numberToGo = 0;
};
