/*
 * Drives the Socket.IO client over real sockets against a Node.js server process, first in plain
 * text for both protocol versions, then over TLS. A test starts a NodeServer, builds a Manager on
 * the port it printed, and then polls the shared io_context until a condition holds or a limit
 * passes. The client's handlers run inside that polling, on the test's own thread, so plain
 * variables captured by reference are enough to collect results. Events logs what a socket
 * reported, and the tests check both the order of states and exact counts, so a hidden
 * reconnection shows up as a failure.
 */
#include "NodeServer.h"
#include "engine/Log.h"
#include "net/socketio/Manager.h"

#include <boost/asio/io_context.hpp>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace socketio::testing {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;

// The delays are short so that several retries fit in waits of 5 to 10 seconds, and 600 attempts
// keep the client from giving up while a test has its server down.
Options FastOptions(int eio) {
    Options options;
    options.engineIoVersion = eio;
    options.reconnectionAttempts = 600;
    options.reconnectionDelay = 100ms;
    options.reconnectionDelayMax = 1000ms;
    options.timeout = 5000ms;
    return options;
}

// Counts the connection events of a socket and keeps their arguments.
struct Events {
    // The handlers keep a pointer to this object, so it has to outlive the polling of the socket.
    // Attaching twice to one socket would log its events twice.
    void Attach(Socket& socket) {
        for (const char* name : {EVENT_CONNECT, EVENT_DISCONNECT, EVENT_RECONNECT,
                                 EVENT_RECONNECTING, EVENT_RECONNECT_ATTEMPT, EVENT_RECONNECT_ERROR,
                                 EVENT_RECONNECT_FAILED, EVENT_CONNECT_ERROR, EVENT_ERROR}) {
            socket.On(name, [this, name](Socket&, const Packet&, const nlohmann::json& args) {
                log.emplace_back(name, args);
            });
        }
    }
    int Count(std::string_view name) const {
        return static_cast<int>(
            std::count_if(log.begin(), log.end(), [&](const auto& e) { return e.first == name; }));
    }
    // Searches from the newest entry. An event that never came gives JSON null, which differs from
    // the arrays the tests expect, so the comparison fails with a readable message.
    nlohmann::json Last(std::string_view name) const {
        for (auto it = log.rbegin(); it != log.rend(); ++it) {
            if (it->first == name) {
                return it->second;
            }
        }
        return nullptr;
    }
    std::vector<std::pair<std::string, nlohmann::json>> log;
};

// The parameter is the Engine.IO version the client speaks, 4 or 3. Each test calls StartServer
// before Connect, because the address contains the port the server was given.
class RealServer : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { engine::Log::SetConsole(false); }
    void TearDown() override { engine::Log::SetConsole(true); }

    // Fails the test (not skips it) when node or the packages are missing.
    void StartServer(std::vector<std::string> args = {}) {
        // The version 4 runs also switch version 3 off in the server, so a client that spoke the
        // older protocol by mistake could not pass them.
        if (GetParam() == 4) {
            args.push_back("--no-eio3");
        }
        // With a ping every 300 ms and 200 ms of grace, a dead connection is noticed after about
        // 500 ms, which keeps the heartbeat tests short.
        for (const char* a : {"--ping-interval", "300", "--ping-timeout", "200"}) {
            args.push_back(a);
        }
        server = std::make_unique<NodeServer>("server.js", args);
        std::string error;
        ASSERT_TRUE(server->Start(error)) << error;
    }

    std::string Address(const char* scheme = "http", const char* host = "127.0.0.1") const {
        return std::string(scheme) + "://" + host + ":" + std::to_string(server->Port()) +
               "/socket.io/";
    }

    void Connect(Options options, std::string address = {}) {
        // The address is read at this moment, so a server restarted later must come back on the
        // same port for this manager to find it.
        manager = std::make_unique<Manager>(io, address.empty() ? Address() : address, options);
        root = manager->RootSocket();
        // Attached before io is polled, so that the very first connect is in the log and the tests
        // can count from 1.
        events.Attach(*root);
    }

    bool Wait(const std::function<bool()>& done, std::chrono::milliseconds limit = 5s) {
        return PollUntil(io, done, limit);
    }

    // Emits and waits for the acknowledgement; returns its arguments (null on time-out).
    nlohmann::json Call(Socket& socket, const std::string& name, const nlohmann::json& args) {
        // The optional tells "no answer yet" apart from an answer without arguments: an empty
        // array ends the wait too.
        std::optional<nlohmann::json> reply;
        socket.Emit(name, args,
                    [&](Socket&, const Packet&, const nlohmann::json& a) { reply = a; });
        Wait([&] { return reply.has_value(); });
        return reply.value_or(nullptr);
    }

    // Members are destroyed in reverse order: root and manager go first, then the events their
    // handlers write to, then the server, and the I/O context they ran on goes last.
    boost::asio::io_context io;
    std::unique_ptr<NodeServer> server;
    Events events;
    std::unique_ptr<Manager> manager;
    std::shared_ptr<Socket> root;
};

// Follows one connection through joining two namespaces, acknowledgements in both directions, a
// broadcast and an idle period.
TEST_P(RealServer, ConnectsEmitsAndReceives) {
    StartServer();
    Connect(FastOptions(GetParam()));
    ASSERT_TRUE(Wait([&] { return root->Connected(); }));
    const auto ns1 = manager->GetSocket("/ns1");
    ASSERT_TRUE(Wait([&] { return ns1->Connected(); }));

    // Mixes a number, a string, an object and a non-ASCII letter, so both the JSON and its UTF-8
    // text must survive the round trip. The second call covers an empty argument list.
    const nlohmann::json args = nlohmann::json::parse(R"([1,"two",{"three":3},"é"])");
    EXPECT_EQ(Call(*root, "echo", args), args);
    EXPECT_EQ(Call(*ns1, "echo", nlohmann::json::array()), nlohmann::json::array());

    std::optional<Packet> news;
    nlohmann::json newsArgs;
    // Registered before the broadcast is requested, so the reply cannot arrive without a listener.
    ns1->On("news", [&](Socket&, const Packet& packet, const nlohmann::json& a) {
        news = packet;
        newsArgs = a;
    });
    ns1->Emit("broadcast", nlohmann::json::array());
    ASSERT_TRUE(Wait([&] { return news.has_value(); }));
    // Text() is compared as a string, so spacing and the event name count; the handler's arguments
    // are compared as JSON values and leave the name out.
    EXPECT_EQ(news->Text(), R"(["news",1,"two",{"three":3},[4]])");
    EXPECT_EQ(newsArgs, nlohmann::json::parse(R"([1,"two",{"three":3},[4]])"));

    // The server asks the client for an acknowledgement and reports the answer.
    std::optional<nlohmann::json> answered;
    // The client doubles the number it is asked about: 21 goes out with "ask", comes back in
    // "question", and the server must report 42. A plain echo of the argument would not pass.
    root->On("question", [](Socket& s, const Packet& packet, const nlohmann::json& a) {
        ASSERT_TRUE(packet.ackId);
        s.SendAck(*packet.ackId, nlohmann::json::array({a[0].get<int>() * 2, "ok"}));
    });
    root->On("answered", [&](Socket&, const Packet&, const nlohmann::json& a) { answered = a; });
    root->Emit("ask", nlohmann::json::array({21}));
    ASSERT_TRUE(Wait([&] { return answered.has_value(); }));
    EXPECT_EQ(*answered, nlohmann::json::parse(R"([42,"ok"])"));

    // The heartbeat keeps it alive well past pingInterval + pingTimeout.
    PollFor(io, 1200ms);
    EXPECT_TRUE(root->Connected());
    // Connected() would also hold after a quick drop and reconnection. No disconnect and a single
    // connect rule that out over 1200 ms, more than twice the 500 ms limit.
    EXPECT_EQ(events.Count("disconnect"), 0);
    EXPECT_EQ(events.Count("connect"), 1);
}

// A refusal concerns one namespace only: each refused socket gets exactly one connect_error, while
// the root socket on the same connection keeps working.
TEST_P(RealServer, ReportsRefusedNamespaces) {
    StartServer();
    Connect(FastOptions(GetParam()));
    const auto nope = manager->GetSocket("/nope");
    const auto guarded = manager->GetSocket("/guarded");
    Events nopeEvents;
    Events guardedEvents;
    nopeEvents.Attach(*nope);
    guardedEvents.Attach(*guarded);
    ASSERT_TRUE(Wait([&] {
        return nopeEvents.Count("connect_error") == 1 && guardedEvents.Count("connect_error") == 1;
    }));
    // The server names an unknown namespace the same way to both protocol versions.
    EXPECT_EQ(nopeEvents.Last("connect_error"),
              nlohmann::json::parse(R"([{"message":"Invalid namespace"}])"));
    // Middleware errors: message and data with protocol 5, the data alone with protocol 4.
    EXPECT_EQ(guardedEvents.Last("connect_error"),
              GetParam() == 4
                  ? nlohmann::json::parse(R"([{"message":"not allowed","data":{"reason":"test"}}])")
                  : nlohmann::json::parse(R"([{"reason":"test"}])"));
    // Asks for an echo as well, since the state flag alone would not show that messages still get
    // through.
    EXPECT_TRUE(root->Connected());
    EXPECT_EQ(Call(*root, "echo", nlohmann::json::array({1})), nlohmann::json::array({1}));
}

TEST_P(RealServer, ReconnectsAfterTheServerRestartsAndJoinsAgain) {
    StartServer();
    Connect(FastOptions(GetParam()));
    const auto ns1 = manager->GetSocket("/ns1");
    Events nsEvents;
    nsEvents.Attach(*ns1);
    ASSERT_TRUE(Wait([&] { return root->Connected() && ns1->Connected(); }));
    // Saved before the kill, because the manager goes on retrying this address and the new process
    // has to listen there.
    const std::uint16_t port = server->Port();

    server->Kill();
    // Two failures show that the client keeps trying after the first one. The disconnect must
    // still be reported once, not once per attempt.
    ASSERT_TRUE(Wait([&] { return events.Count("reconnect_error") >= 2; }));
    EXPECT_EQ(events.Count("disconnect"), 1);
    std::string error;
    ASSERT_TRUE(server->Start(error, port)) << error;
    ASSERT_TRUE(Wait([&] { return events.Count("reconnect") == 1 && ns1->Connected(); }, 10s));

    // All attempts but the last one failed, so with 3 attempts there are 2 errors and reconnect
    // carries [3].
    const int attempts = events.Count("reconnect_attempt");
    EXPECT_EQ(events.Count("reconnecting"), attempts);
    EXPECT_EQ(events.Count("reconnect_error"), attempts - 1);
    EXPECT_EQ(events.Last("reconnect"), nlohmann::json::array({attempts}));
    // The reconnect event tells of the connection, and root may join its namespace a little later,
    // so its second connect is waited for separately.
    ASSERT_TRUE(Wait([&] { return events.Count("connect") == 2; }));
    EXPECT_EQ(nsEvents.Count("connect"), 2);
    EXPECT_EQ(Call(*ns1, "echo", nlohmann::json::array({"back"})), nlohmann::json::array({"back"}));
}

// A paused process does not close its socket, so the client can learn of the failure only from the
// silence. The expected reason is therefore "ping timeout" and not "transport close".
TEST_P(RealServer, DetectsAFrozenServerByItsMissingPings) {
    StartServer();
    Connect(FastOptions(GetParam()));
    ASSERT_TRUE(Wait([&] { return root->Connected(); }));
    server->Pause();
    // Silence is noticed after about 500 ms; 3 seconds leave room for a slow machine.
    ASSERT_TRUE(Wait([&] { return events.Count("disconnect") == 1; }, 3s));
    EXPECT_EQ(events.Last("disconnect"), nlohmann::json::array({"ping timeout"}));
    server->Resume();
    ASSERT_TRUE(Wait([&] { return events.Count("connect") == 2; }, 10s));
    EXPECT_EQ(Call(*root, "echo", nlohmann::json::array({1})), nlohmann::json::array({1}));
}

// The server closes the connection when it receives "drop". The client has to treat this as a loss
// and come back without being told to.
TEST_P(RealServer, EngineCloseIsABlipThatReconnects) {
    StartServer();
    Connect(FastOptions(GetParam()));
    ASSERT_TRUE(Wait([&] { return root->Connected(); }));
    root->Emit("drop", nlohmann::json::array());
    ASSERT_TRUE(Wait([&] { return events.Count("connect") == 2; }));
    EXPECT_EQ(events.Last("disconnect"), nlohmann::json::array({"transport close"}));
    EXPECT_EQ(events.Count("reconnect"), 1);
}

INSTANTIATE_TEST_SUITE_P(Eio, RealServer, ::testing::Values(4, 3),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // The suffix becomes part of the test name, such as EIO4, and
                             // GoogleTest accepts only letters, digits and underscores there.
                             return "EIO" + std::to_string(info.param);
                         });

TEST(RealServerVersions, AServerWithoutProtocol3RefusesItCleanly) {
    engine::Log::SetConsole(false);
    boost::asio::io_context io;
    NodeServer server("server.js", {"--no-eio3"});
    std::string error;
    ASSERT_TRUE(server.Start(error)) << error;
    Options options = FastOptions(3);
    // Without retries the first refusal is final, so exactly one error arrives and the state can
    // be checked as Closed.
    options.reconnection = false;
    Manager manager(io, "http://127.0.0.1:" + std::to_string(server.Port()), options);
    Events events;
    events.Attach(*manager.RootSocket());
    ASSERT_TRUE(PollUntil(
        io, [&] { return events.Count("error") == 1; }, 5s));
    EXPECT_FALSE(manager.RootSocket()->Connected());
    EXPECT_EQ(manager.State(), ConnectionState::Closed);
    engine::Log::SetConsole(true);
}

// wss against a server with a self-signed certificate made for this run.
class SecureServer : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const char* base = std::getenv("BINGO_TEST_TMP");
        // The process id keeps test programs running at the same time out of each other's
        // directories.
        dir = std::filesystem::path(base ? base : "/tmp") /
              ("socketio-tls-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        // "good" names both hosts the tests use, "other" names neither, and "nameonly" has
        // localhost in its common name but no alternative names.
        MakeCertificate("good", "subjectAltName=DNS:localhost,IP:127.0.0.1");
        MakeCertificate("other", "subjectAltName=DNS:other.test");
        MakeCertificate("nameonly", "", "localhost");
    }
    static void TearDownTestSuite() {
        // With an error_code remove_all reports failures there instead of throwing, so leftover
        // files do not fail the suite.
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    // An empty san makes a certificate without subject alternative names.
    static void MakeCertificate(const std::string& name, const std::string& san,
                                const std::string& commonName = "socketio-test") {
        // Makes a self-signed certificate and its key in one step; -nodes leaves the key without a
        // passphrase, so the server can load it unattended. The text goes through the shell and
        // the common name is not quoted, so it must hold no spaces or shell characters.
        const std::string command =
            "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 "
            "-subj /CN=" +
            commonName + (san.empty() ? std::string() : " -addext '" + san + "'") +
            " -keyout '" + (dir / (name + ".key")).string() + "' -out '" +
            (dir / (name + ".pem")).string() + "' 2>/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << "openssl failed: " << command;
    }
    // Reads the certificate as text, for the tests that pass it in memory and not as a path. A
    // file that cannot be opened gives an empty string.
    static std::string Pem(const std::string& name) {
        std::ifstream in(dir / (name + ".pem"));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    void SetUp() override { engine::Log::SetConsole(false); }
    void TearDown() override { engine::Log::SetConsole(true); }

    void StartServer(const std::string& name) {
        // Replacing the pointer destroys an earlier server before the new one starts, so a test
        // may call this several times. Joins reads the new port each time.
        server = std::make_unique<NodeServer>(
            "server.js", std::vector<std::string>{"--tls", (dir / (name + ".pem")).string(),
                                                  (dir / (name + ".key")).string()});
        std::string error;
        ASSERT_TRUE(server->Start(error)) << error;
    }

    // Connects once (no reconnection) and reports whether "/" was joined.
    bool Joins(const std::string& host, TlsOptions tls) {
        Options options = FastOptions(4);
        // A rejected certificate then ends in one error, and Joins can return without sitting
        // through retries.
        options.reconnection = false;
        options.tls = std::move(tls);
        // A manager of its own for each call, so that no connection or TLS setting carries over
        // from the previous one.
        Manager manager(io, "wss://" + host + ":" + std::to_string(server->Port()) + "/socket.io/",
                        options);
        const auto root = manager.RootSocket();
        bool failed = false;
        root->On("error", [&](Socket&, const Packet&, const nlohmann::json&) { failed = true; });
        // Stops at whichever comes first, success or error. A time-out counts as not joined.
        PollUntil(
            io, [&] { return root->Connected() || failed; }, 5s);
        return root->Connected();
    }

    static inline std::filesystem::path dir;
    boost::asio::io_context io;
    std::unique_ptr<NodeServer> server;
};

// A self-signed certificate is its own authority, so trusting the file itself is enough. The two
// calls cover both ways to pass it, as a path and as PEM text, and both kinds of host, an address
// and a name.
TEST_F(SecureServer, ConnectsWhenTheCertificateIsTrusted) {
    StartServer("good");
    EXPECT_TRUE(Joins("127.0.0.1", TlsOptions{{}, (dir / "good.pem").string()}));
    EXPECT_TRUE(Joins("localhost", TlsOptions{Pem("good"), {}}));
}

TEST_F(SecureServer, ReadsLargeMessagesAndFloodsOverTls) {
    StartServer("good");
    Options options = FastOptions(4);
    options.reconnection = false;
    options.tls = TlsOptions{{}, (dir / "good.pem").string()};
    Manager manager(io, "wss://127.0.0.1:" + std::to_string(server->Port()) + "/socket.io/",
                    options);
    const auto root = manager.RootSocket();
    std::size_t big = 0;
    int ticks = 0;
    root->On("big", [&](Socket&, const Packet&, const nlohmann::json& args) {
        // Takes the string by reference to read its length without copying 200,000 characters.
        big = args.at(0).get_ref<const std::string&>().size();
    });
    root->On("tick", [&](Socket&, const Packet&, const nlohmann::json&) { ++ticks; });
    ASSERT_TRUE(PollUntil(
        io, [&] { return root->Connected(); }, 5s));
    // Larger than a TLS record: one message over several reads.
    root->Emit("big", nlohmann::json::array({200'000}));
    // The opposite case: 10,000 small messages, many of which can arrive in one read. The exact
    // count shows that none is lost or delivered twice.
    root->Emit("flood", nlohmann::json::array({10'000}));
    EXPECT_TRUE(PollUntil(
        io, [&] { return big == 200'000 && ticks == 10'000; }, 10s))
        << big << " bytes, " << ticks << " ticks";
}

TEST_F(SecureServer, RefusesAnUntrustedCertificateOrTheWrongHost) {
    StartServer("good");
    // The host matches here but nothing vouches for the certificate. The two calls below are the
    // reverse: the certificate is trusted, but it names neither host.
    EXPECT_FALSE(Joins("127.0.0.1", TlsOptions{}));
    StartServer("other");
    EXPECT_FALSE(Joins("localhost", TlsOptions{Pem("other"), {}}));
    EXPECT_FALSE(Joins("127.0.0.1", TlsOptions{Pem("other"), {}}));
}

// The certificate is trusted and its common name is localhost, yet the host check has to look at
// the alternative names alone.
TEST_F(SecureServer, RefusesACertificateThatNamesTheHostOnlyInItsCommonName) {
    StartServer("nameonly");
    EXPECT_FALSE(Joins("localhost", TlsOptions{Pem("nameonly"), {}}));
}

} // namespace
} // namespace socketio::testing
