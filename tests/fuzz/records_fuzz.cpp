// Feeds arbitrary JSON to the record readers and the envelope readers. Reading must never
// crash or throw, and a record once read must write and read back to the same text. The seed
// corpus holds real answers and broadcasts of the local server.

#include "engine/Log.h"
#include "net/EventResponse.h"
#include "net/JsonRecord.h"
#include "net/LogMask.h"
#include "net/WireRecords.h"

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>

namespace {

template <class T> void ReadWriteReadBack(const nlohmann::json& value) {
    T record;
    if (!FromJson(value, record)) {
        return;
    }
    const std::string text = ToJsonText(record);
    T again;
    if (!FromJsonText(text, again) || ToJsonText(again) != text) {
        __builtin_trap();
    }
}

template <class E> void ReadEnvelope(const nlohmann::json& value) {
    E envelope;
    ReadEventResponse(value, envelope);
}

} // namespace

// The log stays off: its lines would only slow the runs down.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // The login answer's own rule, on the text as it comes (a string holding JSON included).
    EventResponse<LoginRegisterResponse> login;
    ReadEventResponseText(text, login);
    CheckLoginAnswer(login);
    // What log mode writes of it.
    (void)LogMask::MaskForLog(text);
    const auto value = nlohmann::json::parse(text, nullptr, false);
    if (value.is_discarded()) {
        EventResponse<> envelope;
        ReadEventResponseText(text, envelope);
        return 0;
    }
    ReadWriteReadBack<LoginRegisterResponse>(value);
    ReadWriteReadBack<BingoGameHistory>(value);
    ReadWriteReadBack<PongoGameHistory>(value);
    ReadWriteReadBack<GamePlanRoomData>(value);
    ReadWriteReadBack<GameFinishResponse>(value);
    ReadWriteReadBack<GameWinnerAnnouncement>(value);
    ReadWriteReadBack<GameChatHistoryResponse>(value);
    ReadWriteReadBack<TransactionHistory>(value);
    ReadWriteReadBack<NotificationsData>(value);
    ReadWriteReadBack<ListJsonInt>(value);

    EventResponse<> untyped;
    ReadEventResponse(value, untyped);
    EventResponse<PlayerProfile> profile;
    ReadEventResponse(value, profile);
    EventResponse<std::string> message;
    ReadEventResponse(value, message);
    EventResponseList<GamePlanRoomData> plan;
    ReadEventResponse(value, plan);
    EventResponseArray<FaqDetails> faq;
    ReadEventResponse(value, faq);
    // The envelopes of the seed corpus's answers.
    ReadEnvelope<EventResponseList<TransactionHistory>>(value);
    ReadEnvelope<EventResponseList<NotificationsData>>(value);
    ReadEnvelope<EventResponse<GameChatHistoryResponse>>(value);
    ReadEnvelope<EventResponse<GamePurchaseDataResponse>>(value);
    ReadEnvelope<EventResponse<GameStatisticsResponse>>(value);
    ReadEnvelope<EventResponse<GetCardDetailsResponse>>(value);
    ReadEnvelope<EventResponse<TitleDescription>>(value);
    ReadEnvelope<EventResponse<PlayerDataResponse>>(value);
    ReadWriteReadBack<BingoGamePatternWinnings>(value);
    ReadWriteReadBack<WithdrawNumberData>(value);
    ReadWriteReadBack<ChatData>(value);
    ReadWriteReadBack<GameSessionEnd>(value);
    // Every other record reader, each on the value as a whole; the nested ones also come
    // through their parents above.
    ReadWriteReadBack<MonthlyLimitData>(value);
    ReadWriteReadBack<RangeData>(value);
    ReadWriteReadBack<PaypalWithdrawOption>(value);
    ReadWriteReadBack<PlayerProfile>(value);
    ReadWriteReadBack<PlayerDataResponse>(value);
    ReadWriteReadBack<GameData>(value);
    ReadWriteReadBack<GamePurchaseDataResponse>(value);
    ReadWriteReadBack<GameListRefresh>(value);
    ReadWriteReadBack<GameTicketData>(value);
    ReadWriteReadBack<TicketAndNumberData>(value);
    ReadWriteReadBack<WinningPatternData>(value);
    ReadWriteReadBack<PongoGamePatternWinnings>(value);
    ReadWriteReadBack<GameHistory>(value);
    ReadWriteReadBack<ActivePlayerData>(value);
    ReadWriteReadBack<PlayerCountNearToWin>(value);
    ReadWriteReadBack<PatternCompletedResponse>(value);
    ReadWriteReadBack<SubmitTicketResponse>(value);
    ReadWriteReadBack<WinnerPlayerData>(value);
    ReadWriteReadBack<OnlinePlayerCount>(value);
    ReadWriteReadBack<RefreshGame2TicketStatusData>(value);
    ReadWriteReadBack<Game2TicketData>(value);
    ReadWriteReadBack<BonusListResponse>(value);
    ReadWriteReadBack<PatternData>(value);
    ReadWriteReadBack<ForceLogoutData>(value);
    ReadWriteReadBack<NotificationBroadcast>(value);
    ReadWriteReadBack<TitleDescription>(value);
    ReadWriteReadBack<FaqDetails>(value);
    ReadWriteReadBack<LeaderboardData>(value);
    ReadWriteReadBack<GameStatisticsResponse>(value);
    ReadWriteReadBack<GameBingoStatistics>(value);
    ReadWriteReadBack<GamePongoStatistics>(value);
    ReadWriteReadBack<GetCardDetailsResponse>(value);
    return 0;
}
