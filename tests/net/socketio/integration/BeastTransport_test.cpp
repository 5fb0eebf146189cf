#include "net/socketio/BeastTransport.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <thread>

namespace socketio {
namespace {

namespace net = boost::asio;
namespace websocket = boost::beast::websocket;
using tcp = net::ip::tcp;
using namespace std::chrono_literals;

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
    // Runs until the session has let go of everything: the close's own bound ends it (the
    // stream's handshake time-out used to end it here with an assertion failure in Beast).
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
} // namespace socketio
