/*
 * Sends outgoing calls through CallPage, which logs a description and then passes the function
 * name and arguments to the current HostPage. Game types travel as text, not as numbers. In the
 * other direction, ReceiveProfileBase64Data looks up the profile panel through UIManager and hands
 * it the picture text. Other code reaches the object through Instance, which is set from Awake
 * until OnDestroy.
 */
#include "shell/ExternalCallClass.h"

#include "account/ProfilePanel.h"
#include "engine/Log.h"
#include "platform/HostPage.h"
#include "shell/GameAssetData.h"
#include "shell/UIManager.h"

#include <string>
#include <vector>

ExternalCallClass* ExternalCallClass::Instance = nullptr;

namespace {

// `operation` only labels the log line, while `function` is the name called on the page.
// OpenHostVideo, for example, is logged under its own name but calls requestAgoraHostVideoOpen.
void CallPage(const char* operation, const std::string& function,
              const std::vector<HostPageArgument>& args) {
    engine::Log::Info(std::string("ExternalCallClass.") + operation + ": " +
                      HostPage::Describe(function, args));
    HostPage::Current().Call(function, args);
}

std::string GameTypeName(UnityConstants::GAME_TYPE gameType) {
    return std::string(UnityConstants::ToString(gameType));
}

// The profile panel takes the picture once it has its base64 handling.
template <class Panel> void HandToProfile(Panel* panel, const std::string& data) {
    // The check is made at compile time and depends on the template parameter, so a panel type
    // without ProfileBase64Img still compiles and takes the warning branch.
    if constexpr (requires { panel->ProfileBase64Img(data); }) {
        panel->ProfileBase64Img(data);
    } else {
        (void)panel;
        engine::Log::Warning("ExternalCallClass.ReceiveProfileBase64Data: the profile panel "
                             "takes no pictures");
    }
}

} // namespace

void ExternalCallClass::Awake() {
    Instance = this;
}

void ExternalCallClass::OnDestroy() {
    // If a newer object has already taken Instance in its Awake, destroying this one must not
    // clear it.
    if (Instance == this) {
        Instance = nullptr;
    }
}

void ExternalCallClass::OpenUrl(const std::string& url) {
    CallPage("OpenUrl", "requestUrlOpen", {url});
}

void ExternalCallClass::SubscribeRoom(const std::string& gameId,
                                      UnityConstants::GAME_TYPE gameType) {
    // Stays empty when there is no UIManager or asset data; the page is still called, with an
    // empty first argument.
    std::string playerId;
    if (UIManager::Instance != nullptr && UIManager::Instance->gameAssetData != nullptr) {
        playerId = UIManager::Instance->gameAssetData->PlayerId();
    }
    CallPage("SubscribeRoom", "subscribeRoom", {playerId, gameId, GameTypeName(gameType)});
}

void ExternalCallClass::OpenHostVideo(const std::string& playerId, const std::string& gameId,
                                      UnityConstants::GAME_TYPE gameType, bool mute) {
    CallPage("OpenHostVideo", "requestAgoraHostVideoOpen",
             {playerId, gameId, GameTypeName(gameType), mute});
}

void ExternalCallClass::CloseHostVideo(const std::string& playerId, const std::string& gameId,
                                       UnityConstants::GAME_TYPE gameType) {
    CallPage("CloseHostVideo", "closeAgoraHostVideo", {playerId, gameId, GameTypeName(gameType)});
}

void ExternalCallClass::HideVideoFrame(bool hideFrame) {
    CallPage("HideVideoFrame", "hideAgoraFrame", {hideFrame});
}

void ExternalCallClass::MuteVideoAudioStreams(bool mute) {
    CallPage("MuteVideoAudioStreams", "muteAgoraAudioStreams", {mute});
}

void ExternalCallClass::ReceiveProfileBase64Data(const std::string& data) {
    ProfilePanel* panel =
        UIManager::Instance != nullptr ? UIManager::Instance->profilePanel : nullptr;
    // The pointer can be set although the panel is already destroyed, so both are tested.
    if (panel == nullptr || panel->IsDestroyed()) {
        engine::Log::Warning("ExternalCallClass.ReceiveProfileBase64Data: no profile panel");
        return;
    }
    HandToProfile(panel, data);
}
