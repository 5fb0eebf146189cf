/*
 * Ties the live game records to their JSON fields, from the full room state down to single draws,
 * tickets and winnings. Records nest: a GameHistory carries lists of drawn numbers and tickets,
 * and its bingo and pongo variants add their own pattern winnings, each pattern being a
 * WinningPatternData with a prize and a status. The variants and Game2TicketData name their base
 * record and list only the members they add.
 */
#include "net/GameRecords.h"

#include "net/JsonRecord.h"

// Each name must be a member of its struct, so a renamed member has to be renamed here as well,
// and a new one added to the struct must also be listed to take part in the JSON. Similar names
// are not interchangeable: RefreshGame2TicketStatusData has playerIdOfPurchase, while
// Game2TicketData has playerIdOfPurchaser.
BINGO_JSON_RECORD(WithdrawNumberData, number, color, totalWithdrawCount)
BINGO_JSON_RECORD(GameTicketData, id, ticketNumber, ticketPrice, hallName, supplierName,
                  developerName, ticketSubmitted, ticketResult, ticketCellNumberList,
                  selectedNumber)
BINGO_JSON_RECORD(TicketAndNumberData, id, selectedNumber)
BINGO_JSON_RECORD(WinningPatternData, prize, status)
BINGO_JSON_RECORD(BingoGamePatternWinnings, firstColumn, secondColumn, thirdColumn, fourthColumn,
                  fifthColumn, firstRow, secondRow, thirdRow, fourthRow, fifthRow, fourCorners,
                  nineCenterSquares, rightDiagonalLine, leftDiagonalLine, fullHouse)
BINGO_JSON_RECORD(PongoGamePatternWinnings, firstColumn, secondColumn, thirdColumn, fourthColumn,
                  firstRow, secondRow, thirdRow, fourthRow, fourCorners, fourCenterSquares,
                  rightDiagonalLine, leftDiagonalLine, fullHouse)
BINGO_JSON_RECORD(GameHistory, activePlayers, totalWithdrawCount, maxWithdrawCount,
                  withdrawNumberList, ticketList, winnerAnnouncementList, bestCardFirstEnable,
                  threeToGoEnable, autoModeEnable, gameStatus, playerCountNearToWin, agoraToken,
                  hostUid, playerUid)
BINGO_JSON_RECORD_DERIVED(BingoGameHistory, GameHistory, bingoGamePatternWinnings, bonusList)
BINGO_JSON_RECORD_DERIVED(PongoGameHistory, GameHistory, pongoGamePatternWinnings)
BINGO_JSON_RECORD(ActivePlayerData, activePlayers)
BINGO_JSON_RECORD(PlayerCountNearToWin, withdrawNumber, remainingPlayerCount)
BINGO_JSON_RECORD(PatternCompletedResponse, gameId, ticketId, fullHouse, patternName)
BINGO_JSON_RECORD(GameWinnerAnnouncement, gameId, winnerAnnouncementList)
BINGO_JSON_RECORD(SubmitTicketResponse, ticketResult, rank)
BINGO_JSON_RECORD(WinnerPlayerData, rank, playerName, lineTypeDisplay, wonAmount)
BINGO_JSON_RECORD(GameFinishResponse, winnerList, message)
BINGO_JSON_RECORD(GameSessionEnd, title, message)
BINGO_JSON_RECORD(OnlinePlayerCount, onlinePlayerCount)
BINGO_JSON_RECORD(RefreshGame2TicketStatusData, isPurchased, playerIdOfPurchase, ticketIdList)
BINGO_JSON_RECORD_DERIVED(Game2TicketData, GameTicketData, isPurchased, playerIdOfPurchaser)
BINGO_JSON_RECORD(BonusListResponse, bonusList)
BINGO_JSON_RECORD(PatternData, amount, patternDataList)
