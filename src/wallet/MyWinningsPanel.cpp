/*
 * Fetches the player's bingo figures and shows them in four labels. Every enabling starts a
 * request; a successful answer is first stored in gameBingoStatistics and then painted by the same
 * method the bingo button uses. The button therefore repaints the stored figures without asking
 * the server again. A failed answer shows its message and touches neither the stored figures nor
 * the labels.
 */
#include "wallet/MyWinningsPanel.h"

#include "connection/EventManager.h"
#include "engine/Label.h"
#include "engine/Wiring.h"
#include "shell/Answer.h"
#include "shell/UIManager.h"
#include "wallet/BalancePanel.h"
#include "wallet/WalletPanel.h"

#include <string>

void MyWinningsPanel::Awake() {
    engine::RequireWired(*this, {{"txtTotalNumberOfGamePlayed", txtTotalNumberOfGamePlayed},
                                 {"txtTotalNumberOfGameWon", txtTotalNumberOfGameWon},
                                 {"txtTotalNumberOfGameLost", txtTotalNumberOfGameLost},
                                 {"txtTotalWinnings", txtTotalWinnings}});
}

void MyWinningsPanel::OnEnable() {
    GameStatisticsCall();
}

void MyWinningsPanel::OnBackButtonTap() {
    WalletPanel::SwitchTo(this, &WalletPanel::balancePanel);
}

void MyWinningsPanel::GameStatisticsCall() {
    // Checked before the loader is raised, since without a request no answer would follow.
    if (EventManager::Instance == nullptr) {
        return;
    }
    if (auto* ui = UIManager::Instance) {
        ui->DisplayLoader(true);
    }
    EventManager::Instance->GameStatistics(Answer<EventResponse<GameStatisticsResponse>>(
        this, AnswerOpening{.logLine = "GameStatisticsResponse: "},
        [](MyWinningsPanel& self, EventResponse<GameStatisticsResponse>& response) {
            if (!response.IsSuccess()) {
                ShowAnswerMessage(response.message);
                return;
            }
            const GameStatisticsResponse& figures = response.result;
            // Storing must come before the repaint below, which reads the stored figures and not
            // the response.
            self.SetBingoData(figures.bingoTotalPlayedGames, figures.bingoGamesWon,
                              figures.bingoGamesLost, figures.bingoTotalwinning);
            self.OnBingoGameButtonTap();
        }));
}

// Before the first successful answer this paints the initial contents of gameBingoStatistics.
void MyWinningsPanel::OnBingoGameButtonTap() {
    previouseSelectedOption = 1;
    SetData(gameBingoStatistics.bingoTotalPlayedGames, gameBingoStatistics.bingoGamesWon,
            gameBingoStatistics.bingoGamesLost, gameBingoStatistics.bingoTotalwinning);
}

void MyWinningsPanel::SetBingoData(std::int32_t gamePlay, std::int32_t gameWon,
                                   std::int32_t gameLost, std::int32_t totalWin) {
    // The values fill the struct by position: played, won, lost, total. All four parameters have
    // the same type, so the compiler would not notice a swapped pair.
    gameBingoStatistics = GameBingoStatistics{gamePlay, gameWon, gameLost, totalWin};
}

void MyWinningsPanel::SetData(std::int32_t gamePlay, std::int32_t gameWon, std::int32_t gameLost,
                              std::int32_t totalWin) {
    txtTotalNumberOfGamePlayed->SetText(std::to_string(gamePlay));
    txtTotalNumberOfGameWon->SetText(std::to_string(gameWon));
    txtTotalNumberOfGameLost->SetText(std::to_string(gameLost));
    txtTotalWinnings->SetText(std::to_string(totalWin));
}
