// Acknowledgement round trip (p50, p99) and broadcasts received per second on one
// connection to the local socket.io server, for our client and then for the reference
// JavaScript client against the same server; prints both and their ratio. ReceivePath
// times decoding and dispatch alone, without the network.

#include "NodeServer.h"
#include "engine/Log.h"
#include "net/socketio/AsioTimers.h"
#include "net/socketio/Manager.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <boost/asio/io_context.hpp>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int ROUND_TRIPS = 2000;
constexpr int BROADCASTS = 50000;

struct Figures {
    double p50Us = 0;
    double p99Us = 0;
    double broadcastsPerSecond = 0;
};

socketio::testing::NodeServer* server = nullptr;
Figures ours;

struct Connection {
    Connection() {
        socketio::Options options;
        options.reconnection = false;
        manager.emplace(io, "http://127.0.0.1:" + std::to_string(server->Port()), options);
        root = manager->RootSocket();
        ok = Wait([&] { return root->Connected(); }, 5s);
    }
    bool Wait(const std::function<bool()>& done, std::chrono::milliseconds limit) {
        return socketio::testing::PollUntil(io, done, limit);
    }
    boost::asio::io_context io;
    std::optional<socketio::Manager> manager;
    std::shared_ptr<socketio::Socket> root;
    bool ok = false;
};

double Percentile(std::vector<double> sorted, double p) {
    std::sort(sorted.begin(), sorted.end());
    const auto at = std::min(sorted.size() - 1, static_cast<std::size_t>(p * sorted.size()));
    return sorted[at];
}

void AckRoundTrip(benchmark::State& state) {
    Connection c;
    if (!c.ok) {
        state.SkipWithError("could not connect");
        return;
    }
    const auto roundTrip = [&](int i) {
        bool done = false;
        c.root->Emit("echo", nlohmann::json::array({i}),
                     [&](socketio::Socket&, const socketio::Packet&, const nlohmann::json&) {
                         done = true;
                     });
        return c.Wait([&] { return done; }, 5s);
    };
    for (int i = 0; i < 200; ++i) {
        roundTrip(i);
    }
    std::vector<double> samples;
    int i = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        if (!roundTrip(i++)) {
            state.SkipWithError("no acknowledgement within 5 s");
            return;
        }
        samples.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    ours.p50Us = Percentile(samples, 0.5);
    ours.p99Us = Percentile(samples, 0.99);
    state.counters["p50_us"] = ours.p50Us;
    state.counters["p99_us"] = ours.p99Us;
}
BENCHMARK(AckRoundTrip)->Iterations(ROUND_TRIPS)->Unit(benchmark::kMicrosecond);

void Broadcasts(benchmark::State& state) {
    Connection c;
    if (!c.ok) {
        state.SkipWithError("could not connect");
        return;
    }
    int received = 0;
    c.root->On("tick", [&](socketio::Socket&, const socketio::Packet&, const nlohmann::json&) {
        ++received;
    });
    double best = 0;
    for (auto _ : state) {
        received = 0;
        const auto start = Clock::now();
        c.root->Emit("flood", nlohmann::json::array({BROADCASTS}));
        if (!c.Wait([&] { return received == BROADCASTS; }, 60s)) {
            state.SkipWithError("broadcasts missing after 60 s");
            return;
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        best = std::max(best, BROADCASTS / seconds);
    }
    ours.broadcastsPerSecond = best;
    state.SetItemsProcessed(state.iterations() * BROADCASTS);
    state.counters["broadcasts_per_second"] = best;
}
BENCHMARK(Broadcasts)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// The receive path alone, without a network: frames handed to the manager as the
// WebSocket delivers them, each through decoding to the handler call.
class FeedTransport final : public socketio::Transport {
public:
    void Open(const socketio::Endpoint&, socketio::TransportHandlers given) override {
        handlers = std::move(given);
    }
    void Send(std::string) override {}
    void Close() override {}
    socketio::TransportHandlers handlers;
};

void ReceivePath(benchmark::State& state, std::string frame) {
    boost::asio::io_context io;
    FeedTransport* transport = nullptr;
    socketio::ManagerDependencies deps;
    deps.transportFactory = [&transport]() -> std::unique_ptr<socketio::Transport> {
        auto made = std::make_unique<FeedTransport>();
        transport = made.get();
        return made;
    };
    deps.timers = std::make_shared<socketio::AsioTimers>(io);
    deps.random = [] { return 0.5; };
    socketio::Manager manager("http://127.0.0.1:1", {}, deps);
    auto root = manager.RootSocket();
    std::int64_t received = 0;
    root->On("tick", [&](socketio::Socket&, const socketio::Packet&, const nlohmann::json& args) {
        received += static_cast<std::int64_t>(args.size());
    });
    if (!transport) {
        state.SkipWithError("no transport");
        return;
    }
    transport->handlers.onOpen();
    transport->handlers.onMessage(
        R"(0{"sid":"s","upgrades":[],"pingInterval":25000,"pingTimeout":20000})", false);
    transport->handlers.onMessage(R"(40{"sid":"n"})", false);
    if (!root->Connected()) {
        state.SkipWithError("not connected");
        return;
    }
    for (auto _ : state) {
        transport->handlers.onMessage(frame, false);
    }
    if (received != state.iterations()) {
        state.SkipWithError("handler calls missing");
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(ReceivePath, small, std::string(R"(42["tick",12345])"));
BENCHMARK_CAPTURE(ReceivePath, card,
                  std::string(R"(42["tick",{"room":"r-17","ball":42,"called":[3,17,22,41,56,60],)"
                              R"("jackpot":1250.5,"players":318,"note":"next game at 20:15"}])"));

std::optional<Figures> RunJavaScriptClient(std::string& error) {
    const std::string command = "'" + socketio::testing::NodeServer::NodePath() + "' '" +
                                socketio::testing::NodeServer::NodeDirectory() +
                                "/bench-client.js' --port " + std::to_string(server->Port()) +
                                " --round-trips " + std::to_string(ROUND_TRIPS) + " --broadcasts " +
                                std::to_string(BROADCASTS);
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) {
        error = "cannot start node";
        return std::nullopt;
    }
    std::string output;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) {
        output += buffer;
    }
    const int status = ::pclose(pipe);
    const auto json = nlohmann::json::parse(output, nullptr, false);
    if (status != 0 || json.is_discarded() || !json.is_object()) {
        error = "bench-client.js failed: " + output;
        return std::nullopt;
    }
    return Figures{json.value("p50_us", 0.0), json.value("p99_us", 0.0),
                   json.value("broadcasts_per_second", 0.0)};
}

} // namespace

int main(int argc, char** argv) {
    engine::Log::SetConsole(false);
    socketio::testing::NodeServer node("server.js",
                                       {"--ping-interval", "25000", "--ping-timeout", "20000"});
    std::string error;
    if (!node.Start(error)) {
        std::fprintf(stderr, "bench_socketio: %s\n", error.c_str());
        return 1;
    }
    server = &node;

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const auto js = RunJavaScriptClient(error);
    if (!js) {
        std::fprintf(stderr, "bench_socketio: %s\n", error.c_str());
        return 1;
    }
    // The gain is how many times better our client does: lower latency, more throughput.
    std::printf("\n%-28s %14s %14s %10s\n", "one connection, 127.0.0.1", "C++ client", "JS client",
                "C++ gain");
    std::printf("%-28s %14.1f %14.1f %10.2f\n", "ack round trip p50 (us)", ours.p50Us, js->p50Us,
                js->p50Us / ours.p50Us);
    std::printf("%-28s %14.1f %14.1f %10.2f\n", "ack round trip p99 (us)", ours.p99Us, js->p99Us,
                js->p99Us / ours.p99Us);
    std::printf("%-28s %14.0f %14.0f %10.2f\n", "broadcasts per second", ours.broadcastsPerSecond,
                js->broadcastsPerSecond, ours.broadcastsPerSecond / js->broadcastsPerSecond);
    return 0;
}
