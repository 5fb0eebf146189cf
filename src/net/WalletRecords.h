#pragma once
// Records of the wallet: transaction history, game statistics and the saved card.

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

// Element of the answer of "TransactionHistory".
struct TransactionHistory {
    std::optional<std::string> transactionId;
    // "debit" for money going out; anything else is money coming in.
    std::optional<std::string> category;
    std::string gameName;
    float amount = 0;
    std::optional<std::string> remark;
    // The server's day-first date-time text.
    std::optional<std::string> date;
    // "success", "fail", "Decline" or another word (pending).
    std::string status;
};

// Answer of "GameStatistics". The pongo names are spelled without the letter g.
struct GameStatisticsResponse {
    std::int32_t ponoTotalPlayedGames = 0;
    std::int32_t ponoGamesWon = 0;
    std::int32_t ponoGamesLost = 0;
    std::int32_t ponoTotalwinning = 0;
    std::int32_t bingoTotalPlayedGames = 0;
    std::int32_t bingoGamesWon = 0;
    std::int32_t bingoGamesLost = 0;
    std::int32_t bingoTotalwinning = 0;
};

// The bingo half of GameStatisticsResponse.
struct GameBingoStatistics {
    std::int32_t bingoTotalPlayedGames = 0;
    std::int32_t bingoGamesWon = 0;
    std::int32_t bingoGamesLost = 0;
    std::int32_t bingoTotalwinning = 0;
};

// The pongo half of GameStatisticsResponse.
struct GamePongoStatistics {
    std::int32_t ponoTotalPlayedGames = 0;
    std::int32_t ponoGamesWon = 0;
    std::int32_t ponoGamesLost = 0;
    std::int32_t ponoTotalwinning = 0;
};

// Answer of "GetCardDetails".
struct GetCardDetailsResponse {
    bool cardSaved = false;
    std::string cardHolderName;
    std::string cardNumber;
    std::string cardExpiry;
    std::string cvv;
};

bool FromJson(const nlohmann::json& json, TransactionHistory& record);
bool FromJson(const nlohmann::json& json, GameStatisticsResponse& record);
bool FromJson(const nlohmann::json& json, GameBingoStatistics& record);
bool FromJson(const nlohmann::json& json, GamePongoStatistics& record);
bool FromJson(const nlohmann::json& json, GetCardDetailsResponse& record);

void ToJson(nlohmann::ordered_json& json, const TransactionHistory& record);
void ToJson(nlohmann::ordered_json& json, const GameStatisticsResponse& record);
void ToJson(nlohmann::ordered_json& json, const GameBingoStatistics& record);
void ToJson(nlohmann::ordered_json& json, const GamePongoStatistics& record);
void ToJson(nlohmann::ordered_json& json, const GetCardDetailsResponse& record);
