/*
 * Stores the player's values and pushes balance changes to the screens that show them. Each
 * balance setter writes the stored value first, so a missing panel skips only its own update.
 * Points go to the top bar; real money goes to the top bar and the wallet's balance panel.
 */
#include "shell/GameAssetData.h"

#include "lobby/LobbyPanel.h"
#include "lobby/TopBarPanel.h"
#include "net/JsonRecord.h"
#include "shell/UIManager.h"
#include "wallet/BalancePanel.h"
#include "wallet/WalletPanel.h"

#include <utility>

BINGO_JSON_RECORD(IAPData, productValue, playerId, id)
BINGO_JSON_RECORD(IAPOfflineData, iapDataList)

PlayerCredentials::PlayerCredentials(std::string emailUsername, std::string password,
                                     bool isRemember)
    : emailUsername(std::move(emailUsername)), password(std::move(password)),
      isRemember(isRemember) {}

void GameAssetData::SetPlayerId(std::string playerId) {
    playerGameData._playerId = std::move(playerId);
}

void GameAssetData::SetPoints(double points) {
    playerGameData._points = points;
    if (UIManager::Instance != nullptr && UIManager::Instance->topBarPanel != nullptr) {
        UIManager::Instance->topBarPanel->SetPoints(points);
    }
}

void GameAssetData::SetRealMoney(double realMoney) {
    playerGameData._realMoney = realMoney;
    if (UIManager::Instance != nullptr && UIManager::Instance->topBarPanel != nullptr) {
        UIManager::Instance->topBarPanel->SetRealMoney(realMoney);
    }
    // Tested apart from the top bar, so the wallet is updated even when no top bar exists.
    if (UIManager::Instance != nullptr && UIManager::Instance->lobbyPanel != nullptr) {
        WalletPanel* wallet = UIManager::Instance->lobbyPanel->walletPanel;
        if (wallet != nullptr && wallet->balancePanel != nullptr) {
            wallet->balancePanel->SetRealMoney(realMoney);
        }
    }
}

void GameAssetData::SetPreviousGameId(std::string gameId) {
    playerGameData._previousGameId = std::move(gameId);
}

void GameAssetData::SetPlayerData(PlayerCredentials creds) {
    // Replaces the name, password and remember flag together; nothing is written to the stored
    // settings here.
    playerCredentials = std::move(creds);
}
