#include "platform/VideoService.h"

#include "engine/Log.h"

namespace {

VideoService* current = nullptr;

// Joins nothing: the channel is logged and no callback is ever raised.
class DesktopVideoEngine final : public VideoEngine {
public:
    void SetChannelProfile(VideoChannelProfile) override {}
    void SetClientRole(VideoClientRole) override {}
    void EnableVideo() override {}
    void EnableFrameDelivery() override {}
    void DisableVideo() override {}
    void DisableFrameDelivery() override {}
    void MuteAllRemoteAudioStreams(bool) override {}
    void JoinChannel(const std::string& channelName, const std::string&, std::uint32_t) override {
        Unjoined(channelName);
    }
    void JoinChannelWithToken(const std::string&, const std::string& channelName,
                              const std::string&, std::uint32_t) override {
        Unjoined(channelName);
    }
    void LeaveChannel() override {}

private:
    static void Unjoined(const std::string& channelName) {
        engine::Log::Info("Video: no video service on this device; channel " + channelName +
                          " shows the host icon");
    }
};

} // namespace

VideoService& VideoService::Current() {
    if (current == nullptr) {
        static DesktopVideoService desktop;
        return desktop;
    }
    return *current;
}

void VideoService::SetCurrent(VideoService* service) {
    current = service;
}

VideoEngine* DesktopVideoService::CreateEngine(const std::string&) {
    // Repeated calls return the same engine with the callbacks already set on it, whatever id is
    // passed, until DestroyEngine.
    if (!engine_) {
        engine_ = std::make_unique<DesktopVideoEngine>();
    }
    return engine_.get();
}

void DesktopVideoService::DestroyEngine() {
    engine_.reset();
}
