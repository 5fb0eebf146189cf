#pragma once
// Records of a live game: the room state sent after a subscription, the player's tickets,
// drawn numbers, pattern winnings and the broadcasts of a running game.

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

// Data of "WithdrawBingoBall" and element of GameHistory::withdrawNumberList.
struct WithdrawNumberData {
    std::int32_t number = 0;
    // "blue", "red", "white", "green"; any other word means the fifth ball picture.
    std::string color;
    // Numbers drawn including this one.
    std::int32_t totalWithdrawCount = 0;
};

// One ticket of the player.
struct GameTicketData {
    std::string id;
    std::string ticketNumber;
    std::string ticketPrice = "0";
    std::string hallName;
    std::string supplierName;
    std::string developerName;
    bool ticketSubmitted = false;
    // "success" or "fail" once the ticket has been claimed.
    std::string ticketResult;
    // The ticket's numbers in cell order, row by row (25 for bingo, 16 for pongo).
    std::vector<std::int32_t> ticketCellNumberList;
    std::vector<std::int32_t> selectedNumber;
};

// A ticket's marks, sent inside the ticket list of "ChangePlayerGameOptions".
struct TicketAndNumberData {
    std::string id;
    std::vector<std::int32_t> selectedNumber;
};

struct WinningPatternData {
    double prize = 0;
    // True once the pattern has been won; the server always sends it.
    bool status = true;
};

// Data of "BingoWinnings".
struct BingoGamePatternWinnings {
    WinningPatternData firstColumn;
    WinningPatternData secondColumn;
    WinningPatternData thirdColumn;
    WinningPatternData fourthColumn;
    WinningPatternData fifthColumn;
    WinningPatternData firstRow;
    WinningPatternData secondRow;
    WinningPatternData thirdRow;
    WinningPatternData fourthRow;
    WinningPatternData fifthRow;
    WinningPatternData fourCorners;
    WinningPatternData nineCenterSquares;
    WinningPatternData rightDiagonalLine;
    WinningPatternData leftDiagonalLine;
    WinningPatternData fullHouse;
};

// Data of "PongoWinnings".
struct PongoGamePatternWinnings {
    WinningPatternData firstColumn;
    WinningPatternData secondColumn;
    WinningPatternData thirdColumn;
    WinningPatternData fourthColumn;
    WinningPatternData firstRow;
    WinningPatternData secondRow;
    WinningPatternData thirdRow;
    WinningPatternData fourthRow;
    WinningPatternData fourCorners;
    WinningPatternData fourCenterSquares;
    WinningPatternData rightDiagonalLine;
    WinningPatternData leftDiagonalLine;
    WinningPatternData fullHouse;
};

// The state of a game, sent in the broadcast "SubscribeRoom" after a subscription.
struct GameHistory {
    std::int32_t activePlayers = 0;
    std::int32_t totalWithdrawCount = 0;
    std::int32_t maxWithdrawCount = 0;
    std::vector<WithdrawNumberData> withdrawNumberList;
    std::vector<GameTicketData> ticketList;
    std::vector<std::string> winnerAnnouncementList;
    bool bestCardFirstEnable = false;
    bool threeToGoEnable = false;
    bool autoModeEnable = true;
    // A GAME_STATUS name.
    std::string gameStatus = "Waiting";
    std::int32_t playerCountNearToWin = 0;
    std::string agoraToken;
    std::uint32_t hostUid = 420;
    std::uint32_t playerUid = 0;
};

struct BingoGameHistory : GameHistory {
    std::optional<BingoGamePatternWinnings> bingoGamePatternWinnings;
    std::vector<std::string> bonusList;
};

struct PongoGameHistory : GameHistory {
    std::optional<PongoGamePatternWinnings> pongoGamePatternWinnings;
};

// Data of "GameOnlinePlayerCount".
struct ActivePlayerData {
    std::int32_t activePlayers = 0;
};

// Data of "PlayerCountNearToWin".
struct PlayerCountNearToWin {
    std::int32_t withdrawNumber = 1;
    std::int32_t remainingPlayerCount = 0;
};

// Data of "PatternCompleted".
struct PatternCompletedResponse {
    std::string gameId;
    std::string ticketId;
    bool fullHouse = false;
    std::string patternName;
};

// Data of "GameWinnerAnnouncement".
struct GameWinnerAnnouncement {
    std::string gameId;
    std::optional<std::vector<std::string>> winnerAnnouncementList;
};

// Answer of "SubmitTicket".
struct SubmitTicketResponse {
    bool ticketResult = false;
    std::int32_t rank = 0;
};

struct WinnerPlayerData {
    std::int32_t rank = 0;
    std::string playerName;
    // The won pattern as shown.
    std::string lineTypeDisplay;
    double wonAmount = 0;
};

// Data of "GameFinish".
struct GameFinishResponse {
    std::vector<WinnerPlayerData> winnerList;
    std::string message = "No one won any pattern";
};

// Data of "GameSessionEnd".
struct GameSessionEnd {
    std::string title = "SESSION END";
    std::string message = "You will be redirect to lobby screen due to session end";
};

// The records below belong to events that no screen of this build reads.

struct OnlinePlayerCount {
    std::int32_t onlinePlayerCount = 0;
};

// Data of "RefreshGame2TicketStatus".
struct RefreshGame2TicketStatusData {
    bool isPurchased = false;
    std::string playerIdOfPurchase;
    std::vector<std::string> ticketIdList;
};

struct Game2TicketData : GameTicketData {
    bool isPurchased = false;
    std::string playerIdOfPurchaser;
};

struct BonusListResponse {
    std::vector<std::string> bonusList;
};

struct PatternData {
    double amount = 0;
    std::vector<std::int32_t> patternDataList;
};

bool FromJson(const nlohmann::json& json, WithdrawNumberData& record);
bool FromJson(const nlohmann::json& json, GameTicketData& record);
bool FromJson(const nlohmann::json& json, TicketAndNumberData& record);
bool FromJson(const nlohmann::json& json, WinningPatternData& record);
bool FromJson(const nlohmann::json& json, BingoGamePatternWinnings& record);
bool FromJson(const nlohmann::json& json, PongoGamePatternWinnings& record);
bool FromJson(const nlohmann::json& json, GameHistory& record);
bool FromJson(const nlohmann::json& json, BingoGameHistory& record);
bool FromJson(const nlohmann::json& json, PongoGameHistory& record);
bool FromJson(const nlohmann::json& json, ActivePlayerData& record);
bool FromJson(const nlohmann::json& json, PlayerCountNearToWin& record);
bool FromJson(const nlohmann::json& json, PatternCompletedResponse& record);
bool FromJson(const nlohmann::json& json, GameWinnerAnnouncement& record);
bool FromJson(const nlohmann::json& json, SubmitTicketResponse& record);
bool FromJson(const nlohmann::json& json, WinnerPlayerData& record);
bool FromJson(const nlohmann::json& json, GameFinishResponse& record);
bool FromJson(const nlohmann::json& json, GameSessionEnd& record);
bool FromJson(const nlohmann::json& json, OnlinePlayerCount& record);
bool FromJson(const nlohmann::json& json, RefreshGame2TicketStatusData& record);
bool FromJson(const nlohmann::json& json, Game2TicketData& record);
bool FromJson(const nlohmann::json& json, BonusListResponse& record);
bool FromJson(const nlohmann::json& json, PatternData& record);

void ToJson(nlohmann::ordered_json& json, const WithdrawNumberData& record);
void ToJson(nlohmann::ordered_json& json, const GameTicketData& record);
void ToJson(nlohmann::ordered_json& json, const TicketAndNumberData& record);
void ToJson(nlohmann::ordered_json& json, const WinningPatternData& record);
void ToJson(nlohmann::ordered_json& json, const BingoGamePatternWinnings& record);
void ToJson(nlohmann::ordered_json& json, const PongoGamePatternWinnings& record);
void ToJson(nlohmann::ordered_json& json, const GameHistory& record);
void ToJson(nlohmann::ordered_json& json, const BingoGameHistory& record);
void ToJson(nlohmann::ordered_json& json, const PongoGameHistory& record);
void ToJson(nlohmann::ordered_json& json, const ActivePlayerData& record);
void ToJson(nlohmann::ordered_json& json, const PlayerCountNearToWin& record);
void ToJson(nlohmann::ordered_json& json, const PatternCompletedResponse& record);
void ToJson(nlohmann::ordered_json& json, const GameWinnerAnnouncement& record);
void ToJson(nlohmann::ordered_json& json, const SubmitTicketResponse& record);
void ToJson(nlohmann::ordered_json& json, const WinnerPlayerData& record);
void ToJson(nlohmann::ordered_json& json, const GameFinishResponse& record);
void ToJson(nlohmann::ordered_json& json, const GameSessionEnd& record);
void ToJson(nlohmann::ordered_json& json, const OnlinePlayerCount& record);
void ToJson(nlohmann::ordered_json& json, const RefreshGame2TicketStatusData& record);
void ToJson(nlohmann::ordered_json& json, const Game2TicketData& record);
void ToJson(nlohmann::ordered_json& json, const BonusListResponse& record);
void ToJson(nlohmann::ordered_json& json, const PatternData& record);
