#pragma once
// The container of the information pages: it shows one page at a time, and its back button
// returns to the settings screen.

#include "engine/Behaviour.h"

class AboutUs;
class OffersAndPromotions;
class FAQPanel;
class TermsAndConditionsPanel;
class SupportPanel;
class ResponsibleGameing;
class LinksOfAgencies;

class SubSettingPanel : public engine::Behaviour {
public:
    AboutUs* aboutUsPanel = nullptr;
    OffersAndPromotions* offerAndPromotionSettingsPanel = nullptr;
    FAQPanel* faqPanel = nullptr;
    TermsAndConditionsPanel* termsAndConditionsPanel = nullptr;
    SupportPanel* supportPanel = nullptr;
    ResponsibleGameing* responsibleGamingPanel = nullptr;
    LinksOfAgencies* linksOfOtherAgenciesPanel = nullptr;

    void OpenAboutUsPanel();
    void OpenfferAndPromotionSettingsPanel();
    void OpenFAQPanel();
    void OpenTermsAndConditionPanel();
    void OpenSupportPanel();
    void OpenResponsibleGamingPanel();
    void OpenLinksOfOtherAgenciesPanel();
    // Hides every page, then opens the container.
    void ResetPanels();
    void OnBackButtonTap();

protected:
    void Awake() override;

private:
    void Show(engine::Behaviour* page);
};
