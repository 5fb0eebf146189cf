#pragma once
// The designed scene on a real connection to the local game server on 127.0.0.1: a test starts
// the server with its own options, the client's development server is the address it prints,
// and frames run in real time until a condition holds. The server is ended by its id when the
// test is done.

#include "app/ChildProcess.h"
#include "connection/GameSocketManager.h"
#include "engine/HttpFetch.h"
#include "engine/Paths.h"
#include "engine/Services.h"
#include "net/ServerDetails.h"
#include "support/ScreenFixture.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

class LocalServerTest : public screentest::ScreenTest {
protected:
    void TearDown() override {
        if (http) {
            engine::Services::Get().http = nullptr;
        }
        UnityConstants::ServerDetails::Reset();
        server.Kill();
        ScreenTest::TearDown();
    }

    // Starts the server under `node` with the configuration file `config` and `options`, on a
    // free port; waits for the address it listens on and makes that the client's development
    // server, reached through the real connection manager.
    void StartServer(const std::string& node, const std::string& config,
                     const std::vector<std::string>& options = {}) {
        using namespace std::chrono_literals;
        const std::filesystem::path main = std::filesystem::path(BINGO_SOURCE_DIR) / "server/main.js";
        std::vector<std::string> argv{node, main.string(), "--port", "0", "--config", config};
        argv.insert(argv.end(), options.begin(), options.end());
        ASSERT_TRUE(server.Start(argv));
        std::string url;
        for (int line = 0; line < 20 && url.empty(); ++line) {
            const auto text = server.ReadLine(15s);
            ASSERT_TRUE(text.has_value()) << "the local game server printed no address";
            std::smatch match;
            if (std::regex_search(*text, match,
                                  std::regex(R"(listening on (http://127\.0\.0\.1:\d+))"))) {
                url = match[1];
            }
        }
        ASSERT_FALSE(url.empty());
        UnityConstants::ServerDetails::Reset();
        ASSERT_TRUE(UnityConstants::ServerDetails::SetDevelopmentUrl(url));
        UnityConstants::ServerDetails::SetConfiguredServer(UnityConstants::SERVER::Development);
        GameSocketManager::SetManagerFactory({});
    }

    // Pictures and other downloads go over real HTTP to the server, and the data folder is
    // the test's own.
    void FetchFromServer() {
        engine::Paths::SetDataDir(dataDir);
        http = std::make_unique<engine::HttpFetch>(engine.IoContext());
        engine::Services::Get().http = http.get();
        engine::Services::Get().baseUrl = [] { return UnityConstants::ServerDetails::BaseUrl(); };
    }

    // Frames with the real network until `done` holds, at most `limit` of real time.
    bool Until(const std::function<bool()>& done,
               std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            Frame();
        }
        return true;
    }

    ChildProcess server;
    std::unique_ptr<engine::HttpFetch> http;
};

} // namespace testsupport
