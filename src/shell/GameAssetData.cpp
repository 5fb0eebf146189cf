#include "shell/GameAssetData.h"

#include "net/JsonRecord.h"

#include <utility>

BINGO_JSON_RECORD(IAPData, productValue)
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
}

void GameAssetData::SetRealMoney(double realMoney) {
    playerGameData._realMoney = realMoney;
}

void GameAssetData::SetPreviousGameId(std::string gameId) {
    playerGameData._previousGameId = std::move(gameId);
}

void GameAssetData::SetPlayerData(PlayerCredentials creds) {
    playerCredentials = std::move(creds);
}
