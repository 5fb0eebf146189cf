#pragma once
// The bridge to the web page that hosts the web build: outgoing calls go to the page's
// functions by name (through HostPage); the page hands a chosen picture back through
// UIManager::ReceiveProfileBase64Data. The desktop has no page: the calls are logged only.

#include "engine/Behaviour.h"
#include "net/UnityConstants.h"

#include <string>

class ExternalCallClass : public engine::Behaviour {
public:
    static ExternalCallClass* Instance;

    void OpenUrl(const std::string& url);
    void SubscribeRoom(const std::string& gameId, UnityConstants::GAME_TYPE gameType);
    void OpenHostVideo(const std::string& playerId, const std::string& gameId,
                       UnityConstants::GAME_TYPE gameType, bool mute);
    void CloseHostVideo(const std::string& playerId, const std::string& gameId,
                        UnityConstants::GAME_TYPE gameType);
    void HideVideoFrame(bool hideFrame);
    void MuteVideoAudioStreams(bool mute);

    // Hands the page's base64 picture to the profile panel.
    void ReceiveProfileBase64Data(const std::string& data);

protected:
    void Awake() override;
    void OnDestroy() override;
};
