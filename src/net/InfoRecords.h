#pragma once
// Records of notifications, information pages and the few root broadcasts.

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

// Data of the broadcast "forceLogOut". A broadcast without a message is ignored, so an
// absent (or unreadable) message stays unset.
struct ForceLogoutData {
    std::optional<std::string> message;
};

// Data of the broadcast "NotificationBroadcast".
struct NotificationBroadcast {
    // A NOTIFICATION_TYPE name.
    std::string notificationType;
    std::string message;
    std::string gameId;
};

// Element of the answer of "PlayerNotifications".
struct NotificationsData {
    std::string notificationType;
    std::optional<std::string> message;
    std::string ticketMessage;
    std::optional<std::string> price;
    std::optional<std::string> date;
};

// Answer of "Terms", "Aboutus", "ResponsibleGameing", "Links" and "Support".
struct TitleDescription {
    std::string title;
    // Rich text.
    std::string description;
};

// Element of the answer of "FAQ".
struct FaqDetails {
    std::string _id;
    std::string queId;
    std::string question;
    std::string answer;
};

// Element of the answer of "Leaderboard" (no screen of this build sends it).
struct LeaderboardData {
    std::string name;
    double points = 0;
};

bool FromJson(const nlohmann::json& json, ForceLogoutData& record);
bool FromJson(const nlohmann::json& json, NotificationBroadcast& record);
bool FromJson(const nlohmann::json& json, NotificationsData& record);
bool FromJson(const nlohmann::json& json, TitleDescription& record);
bool FromJson(const nlohmann::json& json, FaqDetails& record);
bool FromJson(const nlohmann::json& json, LeaderboardData& record);

void ToJson(nlohmann::ordered_json& json, const ForceLogoutData& record);
void ToJson(nlohmann::ordered_json& json, const NotificationBroadcast& record);
void ToJson(nlohmann::ordered_json& json, const NotificationsData& record);
void ToJson(nlohmann::ordered_json& json, const TitleDescription& record);
void ToJson(nlohmann::ordered_json& json, const FaqDetails& record);
void ToJson(nlohmann::ordered_json& json, const LeaderboardData& record);
