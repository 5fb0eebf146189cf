/*
 * Switches between the information pages inside one container. Each Open method goes through Show,
 * which closes all seven pages and opens the container before it opens the wanted one, so two
 * pages are not left open together. A new page needs a place in both Awake's list and the one in
 * ResetPanels, or it will stay open behind the next.
 */
#include "account/SubSettingPanel.h"

#include "account/AboutUs.h"
#include "account/FAQPanel.h"
#include "account/LinksOfAgencies.h"
#include "account/OffersAndPromotions.h"
#include "account/ResponsibleGameing.h"
#include "account/SupportPanel.h"
#include "account/TermsAndConditionsPanel.h"
#include "account/SettingPanel.h"
#include "engine/Wiring.h"
#include "shell/MyExtension.h"
#include "shell/UIManager.h"

void SubSettingPanel::Awake() {
    engine::RequireWired(*this, {{"aboutUsPanel", aboutUsPanel},
                                 {"offerAndPromotionSettingsPanel", offerAndPromotionSettingsPanel},
                                 {"faqPanel", faqPanel},
                                 {"termsAndConditionsPanel", termsAndConditionsPanel},
                                 {"supportPanel", supportPanel},
                                 {"responsibleGamingPanel", responsibleGamingPanel},
                                 {"linksOfOtherAgenciesPanel", linksOfOtherAgenciesPanel}});
}

void SubSettingPanel::ResetPanels() {
    // The list's type is spelled out because the pages are pointers to different classes, from
    // which no common element type can be deduced. Converting them to Behaviour* needs the full
    // class definitions, hence the page headers included above.
    for (engine::Behaviour* page : std::initializer_list<engine::Behaviour*>{
             aboutUsPanel, offerAndPromotionSettingsPanel, faqPanel, termsAndConditionsPanel,
             supportPanel, responsibleGamingPanel, linksOfOtherAgenciesPanel}) {
        MyExtension::Close(page);
    }
    MyExtension::Open(this);
}

// The page is opened last, since ResetPanels closes it along with the others.
void SubSettingPanel::Show(engine::Behaviour* page) {
    ResetPanels();
    MyExtension::Open(page);
}

void SubSettingPanel::OpenAboutUsPanel() {
    Show(aboutUsPanel);
}

void SubSettingPanel::OpenfferAndPromotionSettingsPanel() {
    Show(offerAndPromotionSettingsPanel);
}

void SubSettingPanel::OpenFAQPanel() {
    Show(faqPanel);
}

void SubSettingPanel::OpenTermsAndConditionPanel() {
    Show(termsAndConditionsPanel);
}

void SubSettingPanel::OpenSupportPanel() {
    Show(supportPanel);
}

void SubSettingPanel::OpenResponsibleGamingPanel() {
    Show(responsibleGamingPanel);
}

void SubSettingPanel::OpenLinksOfOtherAgenciesPanel() {
    Show(linksOfOtherAgenciesPanel);
}

void SubSettingPanel::OnBackButtonTap() {
    MyExtension::Close(this);
    if (auto* ui = UIManager::Instance) {
        MyExtension::Open(ui->settingPanel);
    }
}
