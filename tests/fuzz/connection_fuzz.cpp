// Drives the Socket.IO client's connection state machine with a script read from the input:
// the in-memory peer opens, pings, answers, refuses, disconnects namespaces, drops or freezes
// the connection and sends forged frames, while the client emits, joins and leaves namespaces
// and closes and opens its manager, in any order, on the fake clock. Whatever happens:
// - no acknowledgement callback runs twice, and none runs while the manager is closed;
// - a server's request is answered at most once;
// - connection events carry an argument array, and a joined socket means an open connection;
// - without forged frames or namespace disconnects by the server, the client never breaks the
//   protocol (the peer notes violations).
// A timer loop (a reconnection storm) makes the fake clock throw, which counts as a crash.

#include "engine/Log.h"
#include "net/socketio/Manager.h"
#include "net/socketio/support/MemoryPeer.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace std::chrono_literals;
using socketio::testing::Accepting;
using socketio::testing::MemoryPeer;

// Reads the script one byte at a time; past the end every byte is 0.
class Script {
public:
    Script(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool More() const { return at_ < size_; }
    std::uint8_t Next() { return at_ < size_ ? data_[at_++] : 0; }
    std::string Bytes(std::size_t count) {
        std::string text;
        while (count-- > 0 && More()) {
            text.push_back(static_cast<char>(Next()));
        }
        return text;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

[[noreturn]] void Broken() {
    __builtin_trap();
}

const char* const GAMES[] = {"/g0", "/g1", "/g2"};

class Run {
public:
    explicit Run(int eio) : peer_(clock_, PeerOptions(eio)) {
        socketio::Options options;
        options.engineIoVersion = eio;
        options.reconnectionAttempts = 600;
        options.reconnectionDelay = 100ms;
        options.reconnectionDelayMax = 1000ms;
        options.timeout = 5000ms;
        manager_ = std::make_unique<socketio::Manager>("http://game.test/socket.io/", options,
                                                       peer_.Dependencies());
        Watch(manager_->RootSocket());
    }

    ~Run() {
        manager_.reset();
        clock_->RunDue();
    }

    void Step(Script& script) {
        const std::uint8_t op = script.Next();
        const std::uint8_t arg = script.Next();
        const std::string game = GAMES[arg % 3];
        switch (op % 20) {
        case 0:
            peer_.Flush();
            break;
        case 1:
            clock_->Advance(std::chrono::milliseconds((arg + 1) * 50));
            break;
        case 2:
            clock_->AdvanceToNext(60s);
            break;
        case 3:
            Emit(manager_->RootSocket());
            break;
        case 4:
            Emit(Game(game));
            break;
        case 5:
            if (auto event = peer_.TakeEvent(); event && event->ackId) {
                peer_.Ack(*event, Answer(arg));
            }
            break;
        case 6:
            peer_.Emit(arg & 1 ? game : "/", "e", nlohmann::ordered_json::array({arg}));
            break;
        case 7:
            // The client's packets already on their way then reach a namespace that is gone,
            // which a real server also takes for a violation.
            racy_ = true;
            peer_.DisconnectNamespace(arg & 1 ? game : "/");
            break;
        case 8:
            peer_.CloseConnection();
            break;
        case 9:
            peer_.BreakConnection();
            break;
        case 10:
            peer_.SetAccepting(static_cast<Accepting>(arg % 3));
            break;
        case 11:
            peer_.SetHeartbeat(arg & 1);
            break;
        case 12:
            peer_.ReleaseHeld();
            break;
        case 13:
            racy_ = true;
            peer_.SendFrame(Forged(arg));
            break;
        case 14:
            racy_ = true;
            peer_.SendFrame(script.Bytes(arg % 48));
            break;
        case 15:
            Game(game)->Disconnect();
            break;
        case 16:
            Game(game)->Connect();
            break;
        case 17:
            closed_ = true;
            manager_->Close();
            break;
        case 18:
            closed_ = false;
            manager_->Open();
            break;
        case 19:
            if (arg & 1) {
                peer_.RefuseNamespace(game);
            } else {
                peer_.AllowNamespace(game);
            }
            break;
        }
        Check();
    }

    void Finish() {
        peer_.Flush();
        Check();
        if (!racy_ && !peer_.Violations().empty()) {
            for (const auto& violation : peer_.Violations()) {
                std::fprintf(stderr, "protocol violation: %s\n", violation.c_str());
            }
            Broken();
        }
    }

private:
    static socketio::testing::PeerOptions PeerOptions(int eio) {
        socketio::testing::PeerOptions options;
        options.engineIoVersion = eio;
        options.pingInterval = 300ms;
        options.pingTimeout = 200ms;
        return options;
    }

    std::shared_ptr<socketio::Socket> Game(const std::string& nsp) {
        auto socket = manager_->GetSocket(nsp);
        if (watched_.insert(nsp).second) {
            Watch(socket);
        }
        return socket;
    }

    void Watch(const std::shared_ptr<socketio::Socket>& socket) {
        for (const char* name :
             {socketio::EVENT_CONNECT, socketio::EVENT_DISCONNECT, socketio::EVENT_RECONNECT,
              socketio::EVENT_RECONNECTING, socketio::EVENT_RECONNECT_ATTEMPT,
              socketio::EVENT_RECONNECT_ERROR, socketio::EVENT_RECONNECT_FAILED,
              socketio::EVENT_CONNECT_ERROR, socketio::EVENT_ERROR}) {
            socket->On(name, [this](socketio::Socket&, const socketio::Packet&,
                                    const nlohmann::json& args) {
                if (closed_ || !args.is_array()) {
                    Broken();
                }
            });
        }
        socket->On("e", [this](socketio::Socket&, const socketio::Packet&, const nlohmann::json&) {
            if (closed_) {
                Broken();
            }
        });
        socket->On("ask",
                   [](socketio::Socket& s, const socketio::Packet& packet, const nlohmann::json&) {
                       if (!packet.ackId) {
                           return;
                       }
                       s.SendAck(*packet.ackId, nlohmann::json::array({1}));
                       if (s.SendAck(*packet.ackId, nlohmann::json::array({2}))) {
                           Broken();
                       }
                   });
    }

    void Emit(const std::shared_ptr<socketio::Socket>& socket) {
        const int id = nextEmit_++;
        socket->Emit(
            "Request", nlohmann::json::array({id}),
            [this, id](socketio::Socket&, const socketio::Packet&, const nlohmann::json& args) {
                if (closed_ || !args.is_array() || ++answered_[id] > 1) {
                    Broken();
                }
            });
        if (nextEmit_ % 4 == 0) {
            peer_.EmitWithAck(socket->Namespace(), "ask", nlohmann::ordered_json::array(),
                             [](const nlohmann::json&) {});
        }
    }

    static nlohmann::ordered_json Answer(std::uint8_t arg) {
        switch (arg % 4) {
        case 0:
            return nlohmann::ordered_json::array({{{"status", "success"}}});
        case 1:
            return nlohmann::ordered_json::array();
        case 2:
            return nlohmann::ordered_json::array({"text", 1, nullptr});
        default:
            return nlohmann::ordered_json::array({{{"status", "fail"}, {"message", "no"}}});
        }
    }

    std::string Forged(std::uint8_t arg) const {
        const std::string ack = std::to_string(arg % 8);
        const std::string frames[] = {
            "2",
            "3",
            "1",
            "6",
            "40",
            "40{\"sid\":\"x\"}",
            "41",
            "40/g0,",
            "41/g0,",
            "44/g1,{\"message\":\"no\"}",
            "44\"no\"",
            "43" + ack + "[{\"status\":\"success\"}]",
            "43/g0," + ack + "[]",
            "43" + ack + "[1e400]",
            "43" + ack + "[\"\\ud800\"]",
            "42[\"e\",1]",
            "42/g2,[\"e\"]",
            "42" + ack + "[\"ask\"]",
            "0{\"sid\":\"again\",\"pingInterval\":1,\"pingTimeout\":1}",
            "4",
            "451-[\"bin\",{\"_placeholder\":true,\"num\":0}]",
        };
        return frames[arg % (sizeof frames / sizeof frames[0])];
    }

    void Check() const {
        for (const auto& nsp : watched_) {
            if (manager_->GetSocket(nsp)->Connected() &&
                manager_->State() != socketio::ConnectionState::Open) {
                Broken();
            }
        }
        if (manager_->RootSocket()->Connected() &&
            manager_->State() != socketio::ConnectionState::Open) {
            Broken();
        }
    }

    std::shared_ptr<socketio::testing::FakeClock> clock_ =
        std::make_shared<socketio::testing::FakeClock>();
    MemoryPeer peer_;
    std::unique_ptr<socketio::Manager> manager_;
    std::set<std::string> watched_;
    std::map<int, int> answered_;
    int nextEmit_ = 0;
    bool closed_ = false;
    // Forged frames and namespace disconnects by the server leave the peer's view of the
    // connection behind the client's, so its notes of violations prove nothing then.
    bool racy_ = false;
};

} // namespace

// The log stays off: its lines would only slow the runs down.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Script script(data, size);
    Run run(script.Next() & 1 ? 3 : 4);
    // Bounded: a script of two bytes a step, at most this many steps.
    for (int steps = 0; steps < 400 && script.More(); ++steps) {
        run.Step(script);
    }
    run.Finish();
    return 0;
}
