#include "net/socketio/BeastTransport.h"

#include "NodeServer.h"
#include "engine/Log.h"

#include <algorithm>
#include <atomic>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <gtest/gtest.h>
#include <optional>
#include <thread>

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

// A flood holds reads back (the socket wakes the read only once much is waiting); the hold
// must end with the flood, or a small message after it would wait for more that never comes.
TEST_F(BeastTransportTest, AMessageThatComesAloneAfterAFloodIsRead) {
    Join();
    for (int round = 0; round < 3; ++round) {
        messages.clear();
        transport->Send(R"(42["flood",3000])");
        transport->Send(R"(42["late",30])");
        ASSERT_TRUE(Wait([&] { return Count("42[\"late\"]") == 1; }, 5s)) << "round " << round;
        EXPECT_EQ(Count("42[\"tick\""), 3000);
    }
    EXPECT_FALSE(error);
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

namespace net = boost::asio;
namespace websocket = boost::beast::websocket;
using tcp = net::ip::tcp;

// A peer on 127.0.0.1 that accepts the upgrade, then sends one endless message in fragments,
// answers the client's close frame but never closes its end of the connection: a server on a
// slow link with data still on its way. The client's close then waits in its teardown while a
// read of the message waits on the stream. The peer stops once the client has shut the socket
// (its next write fails), or after its bound.
class EndlessPeer {
public:
    EndlessPeer() : acceptor_(io_, tcp::endpoint(net::ip::make_address("127.0.0.1"), 0)) {
        thread_ = std::thread([this] { Run(); });
    }
    ~EndlessPeer() { thread_.join(); }

    std::uint16_t Port() const { return acceptor_.local_endpoint().port(); }
    bool CutOff() const { return cutOff_; }
    bool AnsweredClose() const { return answeredClose_; }

private:
    void Run() {
        try {
            websocket::stream<tcp::socket> ws(acceptor_.accept());
            ws.accept();
            tcp::socket& socket = ws.next_layer();
            // Raw frames from here: a text frame without FIN, then continuations, 512 bytes each.
            std::string frame = {'\x01', '\x7e', '\x02', '\x00'};
            frame += std::string(512, 'x');
            const auto end = std::chrono::steady_clock::now() + 20s;
            socket.non_blocking(true);
            while (std::chrono::steady_clock::now() < end) {
                boost::beast::error_code ec;
                if (!answeredClose_) {
                    net::write(socket, net::buffer(frame), ec);
                    frame[0] = '\x00';
                }
                std::string in(4096, '\0');
                if (!ec) {
                    socket.read_some(net::buffer(in), ec);
                }
                if (ec == net::error::would_block) {
                    ec = {};
                } else if (!ec && !answeredClose_ && static_cast<unsigned char>(in[0]) == 0x88) {
                    // The client's (masked) close frame: answered, and the socket stays open.
                    answeredClose_ = true;
                    const std::string answer = {'\x88', '\x02', '\x03', '\xe8'};
                    net::write(socket, net::buffer(answer), ec);
                }
                if (ec) {
                    cutOff_ = true;
                    return;
                }
                std::this_thread::sleep_for(10ms);
            }
        } catch (const std::exception&) {
            cutOff_ = true;
        }
    }

    net::io_context io_;
    tcp::acceptor acceptor_;
    std::atomic<bool> cutOff_{false};
    std::atomic<bool> answeredClose_{false};
    std::thread thread_;
};

TEST(BeastTransportClose, APeerThatNeverEndsItsSideIsCutOffWhileAReadWaits) {
    EndlessPeer peer;
    net::io_context io;
    BeastTransport transport(io, nullptr);
    net::steady_timer later(io);
    bool opened = false;
    int endedAfterClose = 0;
    TransportHandlers handlers;
    handlers.onOpen = [&] {
        opened = true;
        // Closed while fragments keep arriving, so that a read is waiting on the stream.
        later.expires_after(200ms);
        later.async_wait([&](boost::beast::error_code) { transport.Close(); });
    };
    handlers.onClose = [&](int, std::string_view) { ++endedAfterClose; };
    handlers.onError = [&](std::string_view) { ++endedAfterClose; };
    transport.Open(Endpoint{false, "127.0.0.1", peer.Port(), "/socket.io/?EIO=4&transport=websocket"},
                   std::move(handlers));
    // Runs until the session has let go of everything: the close's own bound ends it (Beast's
    // own handshake time-out once ended it here with an assertion failure).
    io.run_for(30s);

    EXPECT_TRUE(opened);
    EXPECT_TRUE(io.stopped()) << "the close never ended";
    EXPECT_EQ(endedAfterClose, 0) << "a callback fired after Close";
    // The peer is told by its next write; give it the time of a few of them.
    for (int i = 0; i < 100 && !peer.CutOff(); ++i) {
        std::this_thread::sleep_for(20ms);
    }
    EXPECT_TRUE(peer.AnsweredClose());
    EXPECT_TRUE(peer.CutOff());
}

} // namespace
} // namespace socketio::testing
