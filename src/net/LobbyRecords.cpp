/*
 * Generates the lobby records' readers and writers; GameData must come before GamePlanRoomData,
 * whose field functions call its own.
 */
#include "net/LobbyRecords.h"

#include "net/JsonRecord.h"

BINGO_JSON_RECORD(GameData, gameNumber, gameId, namespaceString, startingTime, gameStatus,
                  videoHostGame)
BINGO_JSON_RECORD_DERIVED(GamePlanRoomData, GameData, buyButton, cancelButton, playButton)
BINGO_JSON_RECORD(GamePurchaseDataResponse, minQty, maxQty, price)
BINGO_JSON_RECORD(GameListRefresh, gameType)
