/*
 * Ties the chat records to the JSON fields named after their members.
 */
#include "net/ChatRecords.h"

#include "net/JsonRecord.h"

BINGO_JSON_RECORD(ChatData, playerId, profilePic, name, message, emojiId, dateTime)
BINGO_JSON_RECORD(GameChatHistoryResponse, history, onlinePlayerCount)
