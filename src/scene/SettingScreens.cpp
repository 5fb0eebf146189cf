#include "account/ProfilePanel.h"
#include "account/SettingPanel.h"
#include "account/SubSettingPanel.h"
#include "engine/Node.h"
#include "engine/Widgets.h"
#include "lobby/LobbyPanel.h"
#include "scene/AccountScreens.h"
#include "scene/Prefabs.h"
#include "shell/MyExtension.h"
#include "shell/UIManager.h"

namespace {

template <class T>
T* UnderTopBar(engine::Node* canvas, const std::string& name, const std::string& title) {
    const auto built = PrefabTitledPanel(canvas, name, title, "icon-menu", true);
    T* panel = built.node->AddComponent<T>();
    built.back->onClick.Add(panel, [panel] {
        MyExtension::Close(panel);
        if (UIManager::Instance != nullptr && UIManager::Instance->lobbyPanel != nullptr) {
            UIManager::Instance->lobbyPanel->OpenGameSelectionPanel();
        }
    });
    return panel;
}

} // namespace

SettingPanel* AccountScreens::BuildSettingPanel(engine::Node* canvas) {
    return UnderTopBar<SettingPanel>(canvas, "SettingPanel", "SETTINGS");
}

SubSettingPanel* AccountScreens::BuildSubSettingPanel(engine::Node* canvas) {
    return UnderTopBar<SubSettingPanel>(canvas, "SubSettingPanel", "INFORMATION");
}
