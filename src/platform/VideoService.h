#pragma once
// The real-time video service, joined as a member of the audience: the app never sends
// picture or sound. An engine is made for an application id; the panel that shows a remote
// user's picture sets its callbacks, joins a channel and binds a surface to the user whose
// picture it wants. Callbacks arrive on the main thread.
//
// The desktop has no such service; DesktopVideoService stands in for it: its engine joins
// nothing and raises no callback, so no host is ever reported and the host icon stays.

#include "engine/Behaviour.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

enum class VideoChannelProfile { LiveBroadcasting };
enum class VideoClientRole { Audience };
enum class VideoSurfaceKind { RawImage };

struct VideoEngineCallbacks {
    std::function<void(const std::string& channelName, std::uint32_t uid, int elapsed)>
        onJoinChannelSuccess;
    std::function<void()> onLeaveChannel;
    std::function<void(std::uint32_t uid, int elapsed)> onUserJoined;
    std::function<void(std::uint32_t uid, int reason)> onUserOffline;
    std::function<void(const std::string& token)> onTokenPrivilegeWillExpire;
};

class VideoEngine {
public:
    virtual ~VideoEngine() = default;

    virtual void SetChannelProfile(VideoChannelProfile profile) = 0;
    virtual void SetClientRole(VideoClientRole role) = 0;
    // Video on, and decoded frames delivered to the app's surfaces.
    virtual void EnableVideo() = 0;
    virtual void EnableFrameDelivery() = 0;
    virtual void DisableVideo() = 0;
    virtual void DisableFrameDelivery() = 0;
    virtual void MuteAllRemoteAudioStreams(bool mute) = 0;
    // Without a token the service picks this member's user id (give 0).
    virtual void JoinChannel(const std::string& channelName, const std::string& info,
                             std::uint32_t uid) = 0;
    virtual void JoinChannelWithToken(const std::string& token, const std::string& channelName,
                                      const std::string& info, std::uint32_t uid) = 0;
    virtual void LeaveChannel() = 0;

    VideoEngineCallbacks callbacks;
};

// The picture of one remote user, drawn on its node while drawing is on. Holds state only:
// the service writes the frames, the renderer draws them.
class VideoSurface : public engine::Behaviour {
public:
    void BindToUser(std::uint32_t uid) { uid_ = uid; }
    std::uint32_t BoundUser() const { return uid_; }
    void SetKind(VideoSurfaceKind kind) { kind_ = kind; }
    VideoSurfaceKind Kind() const { return kind_; }
    void SetFrameRate(int framesPerSecond) { frameRate_ = framesPerSecond; }
    int FrameRate() const { return frameRate_; }
    void SetDrawing(bool on) { drawing_ = on; }
    bool Drawing() const { return drawing_; }

private:
    std::uint32_t uid_ = 0;
    VideoSurfaceKind kind_ = VideoSurfaceKind::RawImage;
    int frameRate_ = 15;
    bool drawing_ = false;
};

class VideoService {
public:
    virtual ~VideoService() = default;

    // The engine for this application id, made when there is none; owned by the service.
    virtual VideoEngine* CreateEngine(const std::string& appId) = 0;
    // Destroys the engine; the pointer CreateEngine gave is dangling afterwards.
    virtual void DestroyEngine() = 0;

    // The service in use; the desktop stand-in when none was set. Not owned.
    static VideoService& Current();
    static void SetCurrent(VideoService* service);
};

class DesktopVideoService final : public VideoService {
public:
    VideoEngine* CreateEngine(const std::string& appId) override;
    void DestroyEngine() override;

private:
    std::unique_ptr<VideoEngine> engine_;
};
