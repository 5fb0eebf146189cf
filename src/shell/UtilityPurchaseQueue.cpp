// The offline purchase queue: chip purchases the server has not confirmed yet, kept in the
// stored settings so that none is lost across refusals, lost answers and restarts.

#include "engine/AppInfo.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "engine/SettingsStore.h"
#include "net/JsonRecord.h"
#include "net/JsonText.h"
#include "shell/NumberFormat.h"
#include "shell/Utility.h"

#include <algorithm>

namespace {

engine::SettingsStore* Settings() {
    return engine::Services::Get().settings;
}

// Without a settings store this reads as empty text, which GetOfflineIAPData takes as no queue.
std::string StoredText(const char* key) {
    engine::SettingsStore* settings = Settings();
    return settings != nullptr ? settings->GetString(key) : std::string();
}

void Store(const char* key, const std::string& text) {
    if (engine::SettingsStore* settings = Settings()) {
        settings->SetString(key, text);
    } else {
        engine::Log::Error(std::string("Utility: no stored settings, not kept: ") + key);
    }
}

} // namespace

// Returns nothing both for an absent queue and for an unreadable one, so callers can start a fresh
// queue in either case.
std::optional<IAPOfflineData> Utility::GetOfflineIAPData() {
    const std::string text = StoredText(IAP_OFFLINE_DATA);
    if (text.empty()) {
        return std::nullopt;
    }
    IAPOfflineData queue;
    if (FromJsonText(text, queue)) {
        return queue;
    }
    // The unconfirmed purchases in it are kept for a person to look at; a second unreadable
    // text is added after the first rather than replacing it.
    const std::string aside = StoredText(IAP_OFFLINE_DATA_UNREADABLE);
    // Written aside before the queue is cleared, so a stop between the two writes leaves the text
    // in both places rather than in neither. With "A" already aside and "B" unreadable now, the
    // result is "A", a line break, "B".
    Store(IAP_OFFLINE_DATA_UNREADABLE, aside.empty() ? text : aside + "\n" + text);
    // Emptied so that the next read finds no queue instead of failing on the same text and setting
    // it aside again.
    Store(IAP_OFFLINE_DATA, "");
    engine::Log::Error(std::string("Utility.GetOfflineIAPData: unreadable stored queue kept as ") +
                       IAP_OFFLINE_DATA_UNREADABLE + ": " + text);
    return std::nullopt;
}

// Keeps the session's copy in step with the stored text; queue changes go through here for that
// reason.
void Utility::StoreOfflineIAPData(const IAPOfflineData& queue) {
    Store(IAP_OFFLINE_DATA, ToJsonText(queue));
    if (GameAssetData* session = Session()) {
        session->iapOfflineData = queue;
    }
}

// Returns the entry as queued, with the id filled in. Callers need that copy for the later report
// and removal, since the one they passed in may have no id to match by.
IAPData Utility::AddOfflineIAPTransaction(IAPData iapData) {
    IAPOfflineData queue = GetOfflineIAPData().value_or(IAPOfflineData{});
    if (!iapData.id || iapData.id->empty()) {
        iapData.id = engine::AppInfo::NewUuidV4();
    }
    // With no known player the entry stays unowned until TakeOfflineIAPForReport gives it to the
    // player it is called for.
    if (!iapData.playerId) {
        if (const GameAssetData* session = Session(); session && !session->PlayerId().empty()) {
            iapData.playerId = session->PlayerId();
        }
    }
    queue.iapDataList.push_back(iapData);
    StoreOfflineIAPData(queue);
    engine::Log::Info("IAP offline data saved " + NumberFormat::General(iapData.productValue));
    return iapData;
}

// Removes at most one entry. With an id, only that id matches; without one, the first entry of
// equal product value goes, so of two entries worth 5 the second stays queued.
void Utility::RemoveOfflineIAPTransaction(IAPData iapData) {
    std::optional<IAPOfflineData> queue = GetOfflineIAPData();
    if (!queue) {
        return;
    }
    auto& list = queue->iapDataList;
    const auto match = std::find_if(list.begin(), list.end(), [&](const IAPData& data) {
        return iapData.id ? data.id == iapData.id : data.productValue == iapData.productValue;
    });
    if (match != list.end()) {
        list.erase(match);
    }
    StoreOfflineIAPData(*queue);
    engine::Log::Info("IAP offline data removed " + NumberFormat::General(iapData.productValue));
}

// Hands out the player's entries that are not already being reported and marks them as in flight.
// A second call before EndOfflineIAPReport therefore does not return them again. An empty player
// id gets nothing, which also keeps unowned entries from being stamped with it.
std::vector<IAPData> Utility::TakeOfflineIAPForReport(const std::string& playerId) {
    std::vector<IAPData> entries;
    if (playerId.empty()) {
        return entries;
    }
    std::optional<IAPOfflineData> queue = GetOfflineIAPData();
    if (!queue) {
        return entries;
    }
    bool changed = false;
    for (IAPData& entry : queue->iapDataList) {
        if (!entry.id || entry.id->empty()) {
            entry.id = engine::AppInfo::NewUuidV4();
            changed = true;
        }
        if (!entry.playerId) {
            entry.playerId = playerId;
            changed = true;
        }
        // Both optionals are filled by the steps above, so reading them is valid here. Entries of
        // another player stay in the queue untouched.
        if (*entry.playerId == playerId && !iapReportsInFlight.contains(*entry.id)) {
            entries.push_back(entry);
        }
    }
    // Stored before the entries are handed out, so an id used in a report is still the entry's id
    // after a restart.
    if (changed) {
        StoreOfflineIAPData(*queue);
    }
    for (const IAPData& entry : entries) {
        BeginOfflineIAPReport(entry);
    }
    return entries;
}

void Utility::BeginOfflineIAPReport(const IAPData& iapData) {
    if (iapData.id) {
        iapReportsInFlight.insert(*iapData.id);
    }
}

// Lifts the in-flight mark whatever the outcome. A refused entry stays in the queue and the next
// take returns it; an accepted one is also removed from the stored queue.
void Utility::EndOfflineIAPReport(const IAPData& iapData, bool accepted) {
    if (iapData.id) {
        iapReportsInFlight.erase(*iapData.id);
    }
    if (accepted) {
        RemoveOfflineIAPTransaction(iapData);
    }
}

// Drops only the marks, not the purchases: entries whose reports never ended can be taken again.
void Utility::ForgetOfflineIAPReports() {
    iapReportsInFlight.clear();
}
