#pragma once
// Records of the game chat.

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

// Data of the broadcast "GameChat" and element of the chat history.
struct ChatData {
    std::string playerId;
    // Path of the sender's picture on the server.
    std::string profilePic;
    std::string name;
    // Empty for an emoji.
    std::string message;
    std::int32_t emojiId = 0;
    std::string dateTime;
};

// Answer of "GameChatHistory".
struct GameChatHistoryResponse {
    std::vector<ChatData> history;
    std::int32_t onlinePlayerCount = 0;
};

bool FromJson(const nlohmann::json& json, ChatData& record);
bool FromJson(const nlohmann::json& json, GameChatHistoryResponse& record);

void ToJson(nlohmann::ordered_json& json, const ChatData& record);
void ToJson(nlohmann::ordered_json& json, const GameChatHistoryResponse& record);
