/*
 * Ties the notification, information page, FAQ, leaderboard and forced logout records to their
 * JSON fields.
 */
#include "net/InfoRecords.h"

#include "net/JsonRecord.h"

// The message is optional, which keeps an unset one distinct from empty text.
BINGO_JSON_RECORD(ForceLogoutData, message)
BINGO_JSON_RECORD(NotificationBroadcast, notificationType, message, gameId)
BINGO_JSON_RECORD(NotificationsData, notificationType, message, ticketMessage, price, date)
BINGO_JSON_RECORD(TitleDescription, title, description)
BINGO_JSON_RECORD(FaqDetails, _id, queId, question, answer)
BINGO_JSON_RECORD(LeaderboardData, name, points)
