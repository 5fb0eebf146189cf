#pragma once
// Records of the lobby and the game plan: the scheduled game handed from the game plan to the
// purchase panel, the live game and the chat, and the purchase terms of a game.

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>

// One scheduled game.
struct GameData {
    std::string gameNumber;
    std::string gameId;
    // The game's Socket.IO namespace, without the leading "/".
    std::string namespaceString = "namespace";
    // Start in the server's day-first date-time text.
    std::string startingTime;
    // A GAME_STATUS name.
    std::string gameStatus;
    bool videoHostGame = true;
};

// Element of the answer of "GamePlanList".
struct GamePlanRoomData : GameData {
    bool buyButton = true;
    bool cancelButton = false;
    bool playButton = false;
};

// Answer of "GamePurchaseData".
struct GamePurchaseDataResponse {
    std::int32_t minQty = 1;
    std::int32_t maxQty = 2;
    double price = 0;
};

// Data of the broadcast "GameListRefresh".
struct GameListRefresh {
    // A GAME_TYPE name: the game kind whose plan changed.
    std::string gameType;
};

bool FromJson(const nlohmann::json& json, GameData& record);
bool FromJson(const nlohmann::json& json, GamePlanRoomData& record);
bool FromJson(const nlohmann::json& json, GamePurchaseDataResponse& record);
bool FromJson(const nlohmann::json& json, GameListRefresh& record);

void ToJson(nlohmann::ordered_json& json, const GameData& record);
void ToJson(nlohmann::ordered_json& json, const GamePlanRoomData& record);
void ToJson(nlohmann::ordered_json& json, const GamePurchaseDataResponse& record);
void ToJson(nlohmann::ordered_json& json, const GameListRefresh& record);
