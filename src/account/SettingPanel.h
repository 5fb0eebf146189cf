#pragma once
// The settings screen: notifications, the language switch, the monthly usage limit (sent with
// "SetLimit", stepped between its bounds without wrapping past them), a self-block day counter
// kept on the device, the entries to the information pages and the logout. The play aids
// (the reality-check interval, colour-blind-safe balls, large ticket numbers, the ball
// caller) are stored on the device through PlayPreferences.

#include "engine/Behaviour.h"

#include <cstdint>
#include <string>

namespace engine {
class Label;
class ScrollRect;
class Toggle;
} // namespace engine

class LocalizationParamsManager;

class SettingPanel : public engine::Behaviour {
public:
    engine::Label* txtCurrentLanguage = nullptr;
    engine::Label* txtMonthlyUsageLimit = nullptr;
    engine::Toggle* toggleSoundStatus = nullptr;
    engine::Toggle* toggleNotificationStatus = nullptr;
    LocalizationParamsManager* localizationParamsManagerBlockMySelfDays = nullptr;
    engine::ScrollRect* scrollRect = nullptr;
    std::int32_t maxBlockMySelfDays = 7;
    std::int64_t monthlyUsageLimitValue = 0;
    std::int32_t blockMySelfDaysValue = 0;
    // "Off" or the interval in minutes.
    engine::Label* txtRealityCheck = nullptr;
    engine::Toggle* toggleColourSafeBalls = nullptr;
    engine::Toggle* toggleLargeTicketNumbers = nullptr;
    engine::Toggle* toggleBallCaller = nullptr;

    static constexpr const char* REALITY_CHECK_OFF = "Off";

    void RefreshScrollView();
    void OnToggleNotificationTap();
    void ChangeLanguage();
    void SetLanguage(const std::string& LangName);
    void RefreshCurrentLanguageText();
    void ModifyMonthlyUsageLimit(bool incrementAction);
    void ModifyBlockMySelfDays(bool incrementAction);
    void OnBackToLobbyButtonTap();
    void OnAboutUsButtonTap();
    void OnOfferAndPromotionSettingsButtonTap();
    void OnFAQButtonTap();
    void OnTermsAndConditionButtonTap();
    void OnSupportButtonTap();
    void OnResponsibleGamingButtonTap();
    void OnLinksOfOtherAgenciesButtonTap();
    void OnLogoutButtonTap();
    // Steps through off, 15, 30 and 60 minutes, round.
    void ModifyRealityCheck(bool incrementAction);
    void OnToggleColourSafeBallsTap();
    void OnToggleLargeTicketNumbersTap();
    void OnToggleBallCallerTap();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void ShowLimit();
    void ShowPlayAids();
};
