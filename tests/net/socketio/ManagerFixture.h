/*
 * Start builds a peer and then a manager on that peer's dependencies, attaches the recorder to the
 * root socket and flushes, so a test normally begins with the first handshake done. Tests then
 * steer the peer, advance the shared clock and read what the recorder collected. TearDown fails a
 * test in which the peer noted a protocol violation.
 */
#pragma once
// A manager connected to the in-memory peer under the fake clock, with the bingo client's
// options, for both Engine.IO versions (the test parameter).

#include "Recorder.h"
#include "engine/Log.h"
#include "net/socketio/Manager.h"
#include "net/socketio/support/MemoryPeer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>

namespace socketio::testing {

using namespace std::chrono_literals;

inline Options ClientOptions() {
    Options options;
    options.reconnectionAttempts = 600;
    options.reconnectionDelay = 100ms;
    options.reconnectionDelayMax = 1000ms;
    options.randomizationFactor = 0.5;
    options.timeout = 5000ms;
    return options;
}

class ManagerTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { engine::Log::SetConsole(false); }

    void Start(
        PeerOptions peerOptions = {}, Options options = ClientOptions(),
        std::function<double()> random = [] { return 0.0; }) {
        peerOptions.engineIoVersion = GetParam();
        options.engineIoVersion = GetParam();
        peer = std::make_unique<MemoryPeer>(clock, peerOptions);
        manager = std::make_unique<Manager>("http://game.test/socket.io/", options,
                                            peer->Dependencies(std::move(random)));
        // Attaching before the flush lets the recorder see the first connect event as well.
        root = manager->RootSocket();
        recorder.Attach(*root);
        peer->Flush();
    }

    void TearDown() override {
        if (peer) {
            EXPECT_THAT(peer->Violations(), ::testing::IsEmpty());
        }
        engine::Log::SetConsole(true);
    }

    int Eio() const { return GetParam(); }

    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    Recorder recorder{*clock};
    // Members are destroyed in reverse order, so the manager goes before the peer whose
    // dependencies it was built with.
    std::unique_ptr<MemoryPeer> peer;
    std::unique_ptr<Manager> manager;
    std::shared_ptr<Socket> root;
};

// The parameter 4 becomes the test name suffix EIO4.
inline std::string EioName(const ::testing::TestParamInfo<int>& info) {
    return "EIO" + std::to_string(info.param);
}

} // namespace socketio::testing
