#pragma once
// The winnings screen: four figures of the player's bingo record, fetched at every opening.
// When the request fails the labels keep the last figures shown.

#include "engine/Behaviour.h"
#include "net/WalletRecords.h"

#include <cstdint>

namespace engine {
class Label;
}

class MyWinningsPanel : public engine::Behaviour {
public:
    engine::Label* txtTotalNumberOfGamePlayed = nullptr;
    engine::Label* txtTotalNumberOfGameWon = nullptr;
    engine::Label* txtTotalNumberOfGameLost = nullptr;
    engine::Label* txtTotalWinnings = nullptr;
    GameBingoStatistics gameBingoStatistics;
    std::int32_t previouseSelectedOption = 1;

    void GameStatisticsCall();
    void OnBingoGameButtonTap();
    void OnBackButtonTap();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void SetBingoData(std::int32_t gamePlay, std::int32_t gameWon, std::int32_t gameLost,
                      std::int32_t totalWin);
    void SetData(std::int32_t gamePlay, std::int32_t gameWon, std::int32_t gameLost,
                 std::int32_t totalWin);
};
