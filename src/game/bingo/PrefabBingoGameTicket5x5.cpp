#include "game/bingo/PrefabBingoGameTicket5x5.h"

#include "connection/EventManager.h"
#include "connection/GameSocketManager.h"
#include "engine/Node.h"
#include "game/bingo/BingoGamePlayPanel.h"
#include "net/LobbyRecords.h"
#include "shell/Answer.h"
#include "shell/SoundManager.h"

void PrefabBingoGameTicket5x5::OnBingoButtonTap() {
    auto* screen = GetNode()->GetComponentInParent<BingoGamePlayPanel>();
    if (screen == nullptr || !screen->CurrentGame() ||
        screen->GameStatus() != UnityConstants::GAME_STATUS::Running) {
        return;
    }
    if (auto* sound = SoundManager::Instance) {
        sound->TicketSubmitClick();
    }
    if (auto* ui = UIManager::Instance) {
        ui->DisplayLoader(true);
    }
    if (EventManager::Instance == nullptr) {
        return;
    }
    EventManager::Instance->SubmitTicket(
        GameSocketManager::SocketBingo(), screen->CurrentGame()->gameId, TicketId(),
        GetListOfMarkedNumbers(),
        Answer<EventResponse<::SubmitTicketResponse>>(
            this, AnswerOpening{.logLine = "SubmitTicketResponse: "},
            [](PrefabBingoGameTicket5x5& self, EventResponse<::SubmitTicketResponse>& response) {
                self.SubmitTicketAnswer(response);
            }));
}

void PrefabBingoGameTicket5x5::SubmitTicketAnswer(
    const EventResponse<::SubmitTicketResponse>& response) {
    if (!response.IsSuccess()) {
        ShowAnswerMessage(response.message);
        return;
    }
    const bool valid = response.result.ticketResult;
    TicketSubmitAction(valid, !valid, false);
    if (auto* screen = GetNode()->GetComponentInParent<BingoGamePlayPanel>()) {
        screen->RunBestCardFirstAction();
    }
}

bool PrefabBingoGameTicket5x5::SortBySelectedNumber(const PrefabBingoGameTicket5x5* b1,
                                                    const PrefabBingoGameTicket5x5* b2) {
    return b1->NumberToGo() < b2->NumberToGo();
}
