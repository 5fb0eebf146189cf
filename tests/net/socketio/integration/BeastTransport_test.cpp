#include "net/socketio/BeastTransport.h"

#include "NodeServer.h"
#include "engine/Log.h"

#include <algorithm>
#include <boost/asio/io_context.hpp>
#include <gtest/gtest.h>
#include <optional>

namespace socketio::testing {
namespace {

using namespace std::chrono_literals;

// The transport alone against the real server: Engine.IO frames as text, no manager.
class BeastTransportTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsole(false);
        server = std::make_unique<NodeServer>(
            "server.js",
            std::vector<std::string>{"--no-eio3", "--ping-interval", "25000", "--ping-timeout",
                                     "20000", "--max-payload", "10000000"});
        std::string problem;
        ASSERT_TRUE(server->Start(problem)) << problem;
    }
    void TearDown() override { engine::Log::SetConsole(true); }

    void Open(std::string target = "/socket.io/?EIO=4&transport=websocket") {
        transport = BeastTransport::Factory(io, {})();
        TransportHandlers handlers;
        handlers.onOpen = [this] { opened = true; };
        handlers.onMessage = [this](std::string_view data, bool) {
            messages.emplace_back(data);
        };
        handlers.onClose = [this](int code, std::string_view reason) {
            closed.emplace(code, std::string(reason));
        };
        handlers.onError = [this](std::string_view message) { error = std::string(message); };
        transport->Open(Endpoint{false, "127.0.0.1", server->Port(), std::move(target)},
                        std::move(handlers));
    }

    // Opens and joins "/".
    void Join() {
        Open();
        ASSERT_TRUE(Wait([&] { return !messages.empty() || error; })) << "no open packet";
        ASSERT_FALSE(error) << *error;
        ASSERT_EQ(messages.front().substr(0, 1), "0");
        transport->Send("40");
        ASSERT_TRUE(Wait([&] { return Count("40") == 1; })) << "no CONNECT reply";
    }

    int Count(std::string_view prefix) const {
        return static_cast<int>(std::count_if(messages.begin(), messages.end(), [&](const auto& m) {
            return m.compare(0, prefix.size(), prefix) == 0;
        }));
    }

    bool Wait(const std::function<bool()>& done, std::chrono::milliseconds limit = 10s) {
        return PollUntil(io, done, limit);
    }

    boost::asio::io_context io;
    std::unique_ptr<NodeServer> server;
    std::unique_ptr<Transport> transport;
    bool opened = false;
    std::vector<std::string> messages;
    std::optional<std::pair<int, std::string>> closed;
    std::optional<std::string> error;
};

TEST_F(BeastTransportTest, ReadsMessagesOfEveryLengthFormAndWholeFloods) {
    Join();
    // 7-bit, 16-bit and 64-bit lengths; the larger ones span many reads.
    const std::vector<std::size_t> sizes{100, 1000, 70'000, 3'000'000};
    for (const auto size : sizes) {
        transport->Send("42[\"big\"," + std::to_string(size) + "]");
    }
    ASSERT_TRUE(Wait([&] { return Count("42[\"big\"") == 4; }));
    std::vector<std::size_t> got;
    for (const auto& m : messages) {
        if (m.starts_with("42[\"big\"")) {
            got.push_back(m.size() - std::string_view(R"(42["big",""])").size());
        }
    }
    EXPECT_EQ(got, sizes);

    // Thousands of small frames a read, frames split across reads.
    transport->Send(R"(42["flood",20000])");
    ASSERT_TRUE(Wait([&] { return Count("42[\"tick\"") == 20000; }));
    EXPECT_EQ(messages.back(), R"(42["tick",19999])");
    EXPECT_FALSE(error);
    EXPECT_FALSE(closed);
}

TEST_F(BeastTransportTest, JoinsFragmentsAndAnswersAPingBetweenThem) {
    Join();
    transport->Send(R"(42["fragments"])");
    ASSERT_TRUE(Wait([&] { return Count("42[\"ponged\"") == 1; }));
    EXPECT_EQ(Count(R"(42["pieces","ab"])"), 1);
    EXPECT_EQ(Count(R"(42["ponged","hello"])"), 1);
}

TEST_F(BeastTransportTest, ReportsTheServersCloseStatusAndReason) {
    Join();
    transport->Send(R"(42["wsclose",4001,"bye"])");
    ASSERT_TRUE(Wait([&] { return closed || error; }));
    EXPECT_FALSE(error) << *error;
    EXPECT_EQ(*closed, std::make_pair(4001, std::string("bye")));
}

TEST_F(BeastTransportTest, ARefusedUpgradeSaysWhatTheServerAnswered) {
    Open("/socket.io/?EIO=4&transport=carrier-pigeon");
    ASSERT_TRUE(Wait([&] { return closed || error; }));
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("400"), std::string::npos) << *error;
    EXPECT_FALSE(opened);
}

TEST_F(BeastTransportTest, AClosedTransportCallsNothingMore) {
    Join();
    transport->Send(R"(42["flood",5000])");
    ASSERT_TRUE(Wait([&] { return Count("42[\"tick\"") > 0; }));
    transport->Close();
    const auto seen = messages.size();
    PollFor(io, 200ms);
    EXPECT_EQ(messages.size(), seen);
    EXPECT_FALSE(closed);
    EXPECT_FALSE(error);
}

} // namespace
} // namespace socketio::testing
