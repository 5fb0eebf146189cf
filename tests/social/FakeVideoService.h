/*
 * Service and engine append plain strings to one shared list, so a test can compare the order of
 * calls across both in a single vector. The service owns the list and the engine, and the engine
 * holds a reference to that list. The code under test gets the engine from CreateEngine and sets
 * callbacks on it; the test then raises them through the service. Raising one needs a live engine,
 * so it must come after CreateEngine and before DestroyEngine.
 */
#pragma once
// A video service for the tests: it writes down every call of its engine, in order, and lets
// the test raise the engine's callbacks as the service would.

#include "platform/VideoService.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace videotest {

class FakeVideoEngine final : public VideoEngine {
public:
    explicit FakeVideoEngine(std::vector<std::string>& calls) : calls_(calls) {}

    // The argument is not recorded: the entry shows that a profile was set, not which one.
    void SetChannelProfile(VideoChannelProfile) override { calls_.push_back("profile live"); }
    void SetClientRole(VideoClientRole) override { calls_.push_back("role audience"); }
    void EnableVideo() override { calls_.push_back("video on"); }
    void EnableFrameDelivery() override { calls_.push_back("frames on"); }
    void DisableVideo() override { calls_.push_back("video off"); }
    void DisableFrameDelivery() override { calls_.push_back("frames off"); }
    void MuteAllRemoteAudioStreams(bool mute) override {
        calls_.push_back(mute ? "mute" : "unmute");
    }
    void JoinChannel(const std::string& channelName, const std::string& info,
                     std::uint32_t uid) override {
        // An empty info keeps its label: "g-1", "" and 0 give "join g-1 info= uid=0".
        calls_.push_back("join " + channelName + " info=" + info + " uid=" + std::to_string(uid));
    }
    void JoinChannelWithToken(const std::string& token, const std::string& channelName,
                              const std::string& info, std::uint32_t uid) override {
        calls_.push_back("join " + channelName + " token=" + token + " info=" + info +
                         " uid=" + std::to_string(uid));
    }
    void LeaveChannel() override { calls_.push_back("leave"); }

private:
    std::vector<std::string>& calls_;
};

class FakeVideoService final : public VideoService {
public:
    VideoEngine* CreateEngine(const std::string& appId) override {
        calls.push_back("create " + appId);
        // A second call is recorded too, but returns the engine already there with its callbacks.
        if (!engine) {
            engine = std::make_unique<FakeVideoEngine>(calls);
        }
        return engine.get();
    }
    void DestroyEngine() override {
        calls.push_back("destroy");
        // Pointers from CreateEngine dangle from here on; the entries stay readable because the
        // list belongs to the service.
        engine.reset();
    }

    // The callbacks the panel registered, raised as the service does.
    void UserJoined(std::uint32_t uid) { engine->callbacks.onUserJoined(uid, 0); }
    void UserOffline(std::uint32_t uid) { engine->callbacks.onUserOffline(uid, 0); }
    void JoinSucceeded(const std::string& channel, std::uint32_t uid) {
        engine->callbacks.onJoinChannelSuccess(channel, uid, 0);
    }
    void ChannelLeft() { engine->callbacks.onLeaveChannel(); }
    void TokenWillExpire() { engine->callbacks.onTokenPrivilegeWillExpire("old"); }

    std::vector<std::string> calls;
    // Declared after the list so that it is destroyed first, while the list it refers to still
    // exists.
    std::unique_ptr<FakeVideoEngine> engine;
};

} // namespace videotest
