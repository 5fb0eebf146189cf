/*
 * Generates the JSON conversions of five wallet records from one field list each; a list repeats
 * its struct's members in declaration order, so a member added to a struct has to be added here
 * too.
 */
#include "net/WalletRecords.h"

#include "net/JsonRecord.h"

BINGO_JSON_RECORD(TransactionHistory, transactionId, category, gameName, amount, remark, date,
                  status)
BINGO_JSON_RECORD(GameStatisticsResponse, ponoTotalPlayedGames, ponoGamesWon, ponoGamesLost,
                  ponoTotalwinning, bingoTotalPlayedGames, bingoGamesWon, bingoGamesLost,
                  bingoTotalwinning)
BINGO_JSON_RECORD(GameBingoStatistics, bingoTotalPlayedGames, bingoGamesWon, bingoGamesLost,
                  bingoTotalwinning)
BINGO_JSON_RECORD(GamePongoStatistics, ponoTotalPlayedGames, ponoGamesWon, ponoGamesLost,
                  ponoTotalwinning)
BINGO_JSON_RECORD(GetCardDetailsResponse, cardSaved, cardHolderName, cardNumber, cardExpiry, cvv)
