/*
 * Fills the settings screen from the session, the sound service and the stored play aids whenever
 * it is enabled, and turns taps into changes to them. The play-aid switches write straight to
 * PlayPreferences, while a new monthly limit goes to the server and reaches the session's
 * MonthlyLimitData only after a success, so that record remains the value to fall back on. The
 * information buttons close this screen and open a page of the SubSettingPanel found through
 * UIManager. Awake has to run first, because the handlers use the wired labels and toggles without
 * testing them.
 */
#include "account/SettingPanel.h"

#include "account/AccountForms.h"
#include "account/OffersAndPromotions.h"
#include "account/PlayPreferences.h"
#include "account/SubSettingPanel.h"
#include "connection/EventManager.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Toggle.h"
#include "engine/Weak.h"
#include "engine/Wiring.h"
#include "platform/Localization.h"
#include "platform/LocalizationParamsManager.h"
#include "shell/Answer.h"
#include "shell/GameAssetData.h"
#include "shell/MyExtension.h"
#include "shell/SoundManager.h"
#include "shell/UIManager.h"
#include "shell/Utility.h"
#include "shell/UtilityMessagePanel.h"

#include <algorithm>

namespace {

// Points into the live session data instead of copying it, so a write through the pointer is what
// the next OnEnable reads. It is null while UIManager or its gameAssetData is absent, and each
// caller has to test for that.
MonthlyLimitData* Limits() {
    auto* ui = UIManager::Instance;
    return ui != nullptr && ui->gameAssetData != nullptr ? &ui->gameAssetData->monthlyLimitData
                                                         : nullptr;
}

SubSettingPanel* Pages() {
    auto* ui = UIManager::Instance;
    return ui != nullptr ? ui->subSettingPanel : nullptr;
}

} // namespace

void SettingPanel::Awake() {
    // toggleSoundStatus is not in this list, which is why OnEnable tests it for null; the members
    // listed here are used without a test.
    engine::RequireWired(
        *this, {{"txtCurrentLanguage", txtCurrentLanguage},
                {"txtMonthlyUsageLimit", txtMonthlyUsageLimit},
                {"toggleNotificationStatus", toggleNotificationStatus},
                {"localizationParamsManagerBlockMySelfDays", localizationParamsManagerBlockMySelfDays},
                {"scrollRect", scrollRect},
                {"txtRealityCheck", txtRealityCheck},
                {"toggleColourSafeBalls", toggleColourSafeBalls},
                {"toggleLargeTicketNumbers", toggleLargeTicketNumbers},
                {"toggleBallCaller", toggleBallCaller}});
    localizationParamsManagerBlockMySelfDays->SetParameterValue("VALUE", "0");
    if (Utility::Instance != nullptr) {
        toggleNotificationStatus->SetIsOnWithoutNotify(Utility::Instance->NotificationStatus());
    }
}

// Reads the stored values again on every opening. Without a session the limit label shows whatever
// monthlyUsageLimitValue last held, which is 0 at first.
void SettingPanel::OnEnable() {
    if (const MonthlyLimitData* limits = Limits()) {
        monthlyUsageLimitValue = limits->monthlyUsageLimit;
    }
    ShowLimit();
    ShowPlayAids();
    RefreshCurrentLanguageText();
    // The sound switch shows the sound service's setting, which the top bar can change too.
    if (toggleSoundStatus != nullptr && SoundManager::Instance != nullptr) {
        toggleSoundStatus->SetIsOnWithoutNotify(SoundManager::Instance->SoundStatus());
    }
}

void SettingPanel::ShowLimit() {
    txtMonthlyUsageLimit->SetText(std::to_string(monthlyUsageLimitValue));
}

// Sets the switches without notifying, so showing a stored value does not count as a tap and is
// not written back. An interval of 0 reads "Off", and 15 reads "15 min".
void SettingPanel::ShowPlayAids() {
    const std::int32_t minutes = PlayPreferences::RealityCheckMinutes();
    txtRealityCheck->SetText(minutes == 0 ? REALITY_CHECK_OFF : std::to_string(minutes) + " min");
    toggleColourSafeBalls->SetIsOnWithoutNotify(PlayPreferences::ColourSafeBalls());
    toggleLargeTicketNumbers->SetIsOnWithoutNotify(PlayPreferences::LargeTicketNumbers());
    toggleBallCaller->SetIsOnWithoutNotify(PlayPreferences::BallCaller());
}

void SettingPanel::OnToggleBallCallerTap() {
    PlayPreferences::SetBallCaller(toggleBallCaller->IsOn());
}

void SettingPanel::OnToggleColourSafeBallsTap() {
    PlayPreferences::SetColourSafeBalls(toggleColourSafeBalls->IsOn());
}

void SettingPanel::OnToggleLargeTicketNumbersTap() {
    PlayPreferences::SetLargeTicketNumbers(toggleLargeTicketNumbers->IsOn());
}

// Finds the stored interval's place in the list of choices, moves one place round it and stores
// the result. ShowPlayAids then reads the preference back, so the label follows what was stored.
void SettingPanel::ModifyRealityCheck(bool incrementAction) {
    const auto& choices = PlayPreferences::REALITY_CHECK_CHOICES;
    const auto count = static_cast<std::ptrdiff_t>(choices.size());
    const auto at = std::find(choices.begin(), choices.end(), PlayPreferences::RealityCheckMinutes());
    const std::ptrdiff_t index = at - choices.begin();
    // Stepping down adds count - 1 instead of subtracting 1, which keeps the left side of % from
    // going negative. With four choices, down from index 0 gives (0 + 3) % 4 = 3, and up from
    // index 3 gives (3 + 1) % 4 = 0.
    const std::ptrdiff_t next = (index + (incrementAction ? 1 : count - 1)) % count;
    PlayPreferences::SetRealityCheckMinutes(choices[static_cast<std::size_t>(next)]);
    ShowPlayAids();
}

void SettingPanel::RefreshScrollView() {
    MyExtension::ScrollToTop(scrollRect);
}

void SettingPanel::OnToggleNotificationTap() {
    if (Utility::Instance != nullptr) {
        Utility::Instance->SetNotificationStatus(toggleNotificationStatus->IsOn());
    }
}

// Works as a two-way switch: a current language whose name contains "English" goes to Norwegian,
// and any other goes to English.
void SettingPanel::ChangeLanguage() {
    if (Localization::Get().CurrentLanguage().find("English") != std::string::npos) {
        SetLanguage(Localization::NORWEGIAN);
    } else {
        SetLanguage(Localization::ENGLISH);
    }
}

// A language that Localization does not have is ignored; the label is refreshed either way and so
// still names the language in use.
void SettingPanel::SetLanguage(const std::string& LangName) {
    if (Localization::Get().HasLanguage(LangName)) {
        Localization::Get().SetLanguage(LangName);
    }
    RefreshCurrentLanguageText();
}

// Matches part of the name, so a longer language name containing "English" or "Norwegian" also
// counts. With neither in the name the label keeps its old text.
void SettingPanel::RefreshCurrentLanguageText() {
    const std::string& current = Localization::Get().CurrentLanguage();
    if (current.find("English") != std::string::npos) {
        txtCurrentLanguage->SetText(Localization::Get().Translate("English"));
    }
    if (current.find("Norwegian") != std::string::npos) {
        txtCurrentLanguage->SetText(Localization::Get().Translate("Norwegian"));
    }
}

// Changes the limit by one server-given step and sends it. The member takes the new value at once,
// but the label waits for the answer, so the player does not see a limit the server has yet to
// accept.
void SettingPanel::ModifyMonthlyUsageLimit(bool incrementAction) {
    const MonthlyLimitData* limits = Limits();
    if (limits == nullptr) {
        engine::Log::Error("SettingPanel: no session for the monthly limit");
        return;
    }
    // The limit stops at its bounds: stepping past them would turn a lowered limit into the
    // largest one (or the largest into none), so a press there sends nothing.
    const std::int64_t step = incrementAction ? limits->incrementValue : -limits->incrementValue;
    // With a limit of 950, a step of 100 and a maximum of 1000, a press up gives 1000, and the
    // next press gives 1000 again and is dropped below. The inner std::max keeps the upper bound
    // from falling under the lower one, for which std::clamp has undefined behaviour.
    const std::int64_t next = std::clamp(monthlyUsageLimitValue + step,
                                         limits->minMonthlyUsageLimit,
                                         std::max(limits->minMonthlyUsageLimit,
                                                  limits->maxMonthlyUsageLimit));
    if (next == monthlyUsageLimitValue) {
        return;
    }
    monthlyUsageLimitValue = next;
    auto* events = EventManager::Instance;
    if (events == nullptr) {
        engine::Log::Error("SettingPanel: no EventManager for the monthly limit");
        return;
    }
    if (auto* ui = UIManager::Instance) {
        ui->DisplayLoader(true);
    }
    events->SetLimit(monthlyUsageLimitValue,
                     Answer<EventResponse<>>(this, "SetLimit", [](SettingPanel& self,
                                                                   EventResponse<>& response) {
                         // The session is looked up again here, since a pointer taken before the
                         // request might not be valid by the time the answer arrives.
                         MonthlyLimitData* session = Limits();
                         if (response.IsSuccess()) {
                             self.ShowLimit();
                             if (session != nullptr) {
                                 session->monthlyUsageLimit = self.monthlyUsageLimitValue;
                             }
                             return;
                         }
                         // The session was not touched when the request went out, so it still
                         // holds the last accepted limit and can undo the step.
                         if (session != nullptr) {
                             self.monthlyUsageLimitValue = session->monthlyUsageLimit;
                         }
                         self.ShowLimit();
                         ShowAnswerMessage(response.message);
                     }));
}

// Runs round from 0 to maxBlockMySelfDays inclusive, unlike the monthly limit: with a maximum of
// 7, up from 7 gives 8 and so 0, and down from 0 gives -1 and so 7. Only the member and the text
// parameter change; nothing is sent.
void SettingPanel::ModifyBlockMySelfDays(bool incrementAction) {
    blockMySelfDaysValue += incrementAction ? 1 : -1;
    if (blockMySelfDaysValue < 0) {
        blockMySelfDaysValue = maxBlockMySelfDays;
    } else if (blockMySelfDaysValue > maxBlockMySelfDays) {
        blockMySelfDaysValue = 0;
    }
    localizationParamsManagerBlockMySelfDays->SetParameterValue(
        "VALUE", std::to_string(blockMySelfDaysValue));
}

void SettingPanel::OnBackToLobbyButtonTap() {
    accountforms::CloseToLobbyUnlessInGame(this);
}

void SettingPanel::OnAboutUsButtonTap() {
    MyExtension::Close(this);
    if (auto* pages = Pages()) {
        pages->OpenAboutUsPanel();
    }
}

void SettingPanel::OnOfferAndPromotionSettingsButtonTap() {
    MyExtension::Close(this);
    if (auto* pages = Pages()) {
        // The offer data is set before the page is opened, so the page already has it when it
        // appears.
        pages->offerAndPromotionSettingsPanel->SetOfferData();
        pages->OpenfferAndPromotionSettingsPanel();
    }
}

void SettingPanel::OnFAQButtonTap() {
    MyExtension::Close(this);
    if (auto* pages = Pages()) {
        pages->OpenFAQPanel();
    }
}

void SettingPanel::OnTermsAndConditionButtonTap() {
    MyExtension::Close(this);
    if (auto* pages = Pages()) {
        pages->OpenTermsAndConditionPanel();
    }
}

void SettingPanel::OnSupportButtonTap() {
    MyExtension::Close(this);
    if (auto* pages = Pages()) {
        pages->OpenSupportPanel();
    }
}

void SettingPanel::OnResponsibleGamingButtonTap() {
    MyExtension::Close(this);
    if (auto* pages = Pages()) {
        pages->OpenResponsibleGamingPanel();
    }
}

void SettingPanel::OnLinksOfOtherAgenciesButtonTap() {
    MyExtension::Close(this);
    if (auto* pages = Pages()) {
        pages->OpenLinksOfOtherAgenciesPanel();
    }
}

// Logs out only after a YES in the popup. Without a popup to ask in, the tap is logged and does
// nothing else.
void SettingPanel::OnLogoutButtonTap() {
    auto* ui = UIManager::Instance;
    if (ui == nullptr || ui->messagePopup == nullptr) {
        engine::Log::Error("SettingPanel: no popup to confirm the logout");
        return;
    }
    // The popup keeps this callback until the player answers, and the panel may be destroyed by
    // then; the weak reference lets the callback notice that.
    engine::Weak<SettingPanel> self(this);
    ui->messagePopup->DisplayConfirmationPopup(
        "LOGOUT", "Are you sure you want to logout ?", "YES", "NO", [self] {
            if (!self || EventManager::Instance == nullptr) {
                return;
            }
            if (auto* registry = UIManager::Instance) {
                registry->DisplayLoader(true);
            }
            EventManager::Instance->Logout(Answer<EventResponse<>>(
                self.Get(), "Logout", [](SettingPanel& panel, EventResponse<>& response) {
                    // A refused logout only shows the server's message, and the player stays
                    // logged in here; EndLogin runs only once the answer is not a failure.
                    if (!response.IsNotFail()) {
                        ShowAnswerMessage(response.message);
                        return;
                    }
                    accountforms::EndLogin(&panel);
                }));
        });
}
