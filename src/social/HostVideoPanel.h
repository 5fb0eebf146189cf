#pragma once
// The live host's picture in a game, received from the video service as a member of the
// audience. Each game is a channel named by its game id; only the host's user id replaces the
// host icon with the picture. The service's engine exists exactly while the panel is open,
// and the host's sound follows the app's sound setting.

#include "engine/Behaviour.h"
#include "engine/Weak.h"

#include <cstdint>
#include <string>

namespace engine {
class Image;
class Node;
} // namespace engine

class VideoEngine;
class VideoService;
class VideoSurface;

class HostVideoPanel : public engine::Behaviour {
public:
    static constexpr int HOST_FRAME_RATE = 30;

    // The service in use; the platform's current one when none is given. Not owned.
    explicit HostVideoPanel(VideoService* service = nullptr);

    std::string appId;
    std::string channelName;
    std::string gameType;
    std::uint32_t playerUid = 0;
    std::uint32_t hostUid = 0;
    std::string videoToken;
    engine::Image* imgHostIcon = nullptr;
    engine::Node* gameObjectHostView = nullptr;
    // Made anew at each opening.
    engine::Weak<VideoSurface> remoteHostView;
    // None while the panel is closed.
    VideoEngine* mRtcEngine = nullptr;

    void Join(const std::string& channel, std::uint32_t host, const std::string& token,
              std::uint32_t player, const std::string& type);
    void SoundOptionChanged(bool soundEnable);
    void InitializeVideo();
    void DestroyVideo();

    void OnJoinChannelSuccessHandler(const std::string& channel, std::uint32_t uid, int elapsed);
    void OnLeaveChannelHandler();
    void OnUserJoined(std::uint32_t uid, int elapsed);
    void OnUserOffline(std::uint32_t uid, int reason);
    void OnTokenPrivilegeWillExpireHandler(const std::string& token);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    VideoService& service_;

    void ShowHostIcon();
};
