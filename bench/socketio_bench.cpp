// Our client and the reference JavaScript client side by side on one connection each to the
// same local socket.io server process, in alternating rounds: CPU time per received
// broadcast (getrusage over the flood window), how often the client slept waiting for input
// in it, broadcasts received per second, and the acknowledgement round trip (p50, p99)
// after a warm-up; and our CPU time per broadcast when the flood is read once a frame, as
// the program does. ReceivePath times decoding and dispatch alone, without the network.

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
#include <sys/resource.h>
#include <thread>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// An odd number of rounds gives Report a true middle value: with 9 sorted values it takes index 4,
// which has four on each side.
constexpr int ROUNDS = 9;
constexpr int WARM_UP = 2000;
constexpr int ROUND_TRIPS = 2000;
constexpr int BROADCASTS = 50000;

// One round of one client.
struct Figures {
    // JavaScriptRound fills this struct by position, so a field added or moved here needs the same
    // change in its return statement.
    double cpuUsPerBroadcast = 0;
    double broadcastsPerSecond = 0;
    double p50Us = 0;
    double p99Us = 0;
    double sleepsPer1000 = 0;
    // Ours only: the flood polled once a frame, as the program's frame loop does.
    double frameLoopCpuUsPerBroadcast = 0;
};

// Set by main before the benchmarks run and pointing at a local of main. Connection and
// JavaScriptRound read the port through it without a null check.
socketio::testing::NodeServer* server = nullptr;

// One client connection, driven by the calling thread through Wait. The constructor returns after
// at most about 5 s, and ok tells whether the root socket connected, so callers check it first.
// Reconnection is off, so a dropped connection makes the round fail instead of being hidden in the
// figures.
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
    // Declared before the manager, which is built on it: members are destroyed in reverse order,
    // so the io_context outlives both the socket and the manager.
    boost::asio::io_context io;
    std::optional<socketio::Manager> manager;
    std::shared_ptr<socketio::Socket> root;
    bool ok = false;
};

// Takes a copy because it sorts. The index is p times the size, cut to a whole number: of 2000
// samples, 0.5 reads index 1000 and 0.99 index 1980. The min keeps p = 1 on the last element. The
// values must not be empty.
double Percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    const auto at = std::min(values.size() - 1, static_cast<std::size_t>(p * values.size()));
    return values[at];
}

// User and system time of the whole process, all threads together; 2 s and 500000 us read as 2.5.
// Child processes are not part of RUSAGE_SELF, so the node processes do not count.
double CpuSeconds() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Times the process waited for input (voluntary context switches): each is a wake-up.
double Sleeps() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_nvcsw);
}

// Measures on one connection in a fixed order: warm-up, timed round trips, a flood read as fast as
// it arrives, then the same flood read once a frame. A step that fails sets error and ends the
// round with nothing, so incomplete figures do not reach the report.
std::optional<Figures> OurRound(std::string& error) {
    Connection c;
    if (!c.ok) {
        error = "could not connect";
        return std::nullopt;
    }
    // Sends one echo and polls until its acknowledgement has set done, so at most one request is
    // under way while the trips succeed and the samples contain no queueing behind earlier ones.
    const auto roundTrip = [&](int i) {
        bool done = false;
        c.root->Emit("echo", nlohmann::json::array({i}),
                     [&](socketio::Socket&, const socketio::Packet&, const nlohmann::json&) {
                         done = true;
                     });
        return c.Wait([&] { return done; }, 5s);
    };
    for (int i = 0; i < WARM_UP; ++i) {
        roundTrip(i);
    }
    std::vector<double> samples;
    for (int i = 0; i < ROUND_TRIPS; ++i) {
        const auto start = Clock::now();
        if (!roundTrip(i)) {
            error = "no acknowledgement within 5 s";
            return std::nullopt;
        }
        samples.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    Figures figures;
    figures.p50Us = Percentile(samples, 0.5);
    figures.p99Us = Percentile(samples, 0.99);

    // The handler holds this counter by reference and stays registered for both floods, which is
    // why the counter goes back to zero before the second.
    int received = 0;
    c.root->On("tick", [&](socketio::Socket&, const socketio::Packet&, const nlohmann::json&) {
        ++received;
    });
    // The starting values are read before the flood is requested, so the cost of sending the
    // request falls inside the window too.
    const double cpuStart = CpuSeconds();
    const double sleepsStart = Sleeps();
    const auto start = Clock::now();
    c.root->Emit("flood", nlohmann::json::array({BROADCASTS}));
    if (!c.Wait([&] { return received == BROADCASTS; }, 60s)) {
        error = "broadcasts missing after 60 s";
        return std::nullopt;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    // Seconds become microseconds per broadcast: 0.5 s of CPU time over 50000 broadcasts gives 10.
    // In the same way 100 sleeps give 2 per 1000.
    figures.cpuUsPerBroadcast = (CpuSeconds() - cpuStart) * 1e6 / BROADCASTS;
    figures.sleepsPer1000 = (Sleeps() - sleepsStart) * 1000 / BROADCASTS;
    figures.broadcastsPerSecond = BROADCASTS / seconds;

    // The same flood read as the program reads it: whatever arrived, once a frame at 60 Hz.
    received = 0;
    const double frameCpuStart = CpuSeconds();
    const auto frameStart = Clock::now();
    c.root->Emit("flood", nlohmann::json::array({BROADCASTS}));
    auto nextFrame = frameStart;
    while (received < BROADCASTS && Clock::now() - frameStart < 60s) {
        // The deadline moves on from the previous deadline and not from the present time, so a
        // late wake-up does not shift later frames. After an overrun sleep_until returns at once
        // until the loop has caught up.
        nextFrame += std::chrono::microseconds(16'667);
        std::this_thread::sleep_until(nextFrame);
        // An io_context that has run out of work is stopped, and poll would then return without
        // running handlers until restart is called.
        c.io.restart();
        c.io.poll();
    }
    if (received != BROADCASTS) {
        error = "broadcasts missing after 60 s of frames";
        return std::nullopt;
    }
    figures.frameLoopCpuUsPerBroadcast = (CpuSeconds() - frameCpuStart) * 1e6 / BROADCASTS;
    return figures;
}

// Runs the reference client as a child process with the same counts and server port, and reads its
// figures as one JSON object from standard output.
std::optional<Figures> JavaScriptRound(std::string& error) {
    // The single quotes keep a path with spaces in one piece when popen hands the line to the
    // shell.
    const std::string command = "'" + socketio::testing::NodeServer::NodePath() + "' '" +
                                socketio::testing::NodeServer::NodeDirectory() +
                                "/bench-client.js' --port " + std::to_string(server->Port()) +
                                " --warm-up " + std::to_string(WARM_UP) + " --round-trips " +
                                std::to_string(ROUND_TRIPS) + " --broadcasts " +
                                std::to_string(BROADCASTS);
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) {
        error = "cannot start node";
        return std::nullopt;
    }
    std::string output;
    char buffer[512];
    // Reading to the end before pclose keeps the child from blocking on a full pipe while its exit
    // is awaited.
    while (std::fgets(buffer, sizeof buffer, pipe)) {
        output += buffer;
    }
    const int status = ::pclose(pipe);
    // With exceptions turned off a parse failure comes back as a discarded value, so bad output is
    // reported with its text in the check below.
    const auto json = nlohmann::json::parse(output, nullptr, false);
    if (status != 0 || json.is_discarded() || !json.is_object()) {
        error = "bench-client.js failed: " + output;
        return std::nullopt;
    }
    // A key absent from the output reads as 0. The last field is 0 because the frame loop is
    // measured for our client only.
    return Figures{json.value("cpu_us_per_broadcast", 0.0),
                   json.value("broadcasts_per_second", 0.0), json.value("p50_us", 0.0),
                   json.value("p99_us", 0.0), json.value("sleeps_per_1000_broadcasts", 0.0),
                   0.0};
}

// Median, least and most of one figure over the rounds, as counters NAME, NAME_min and
// NAME_max (scripts/run-bench puts a js_ twin beside its figure).
void Report(benchmark::State& state, const std::string& name, std::vector<double> values) {
    // Sorting puts the least value first and the greatest last. There must be at least one value;
    // SideBySide returns early when a round fails, so it gets here with all rounds filled.
    std::sort(values.begin(), values.end());
    state.counters[name] = values[values.size() / 2];
    state.counters[name + "_min"] = values.front();
    state.counters[name + "_max"] = values.back();
}

// All rounds happen inside the single iteration registered below. Alternating the clients spreads
// a slow change in machine load over both.
void SideBySide(benchmark::State& state) {
    std::vector<Figures> ours;
    std::vector<Figures> js;
    for (auto _ : state) {
        for (int round = 0; round < ROUNDS; ++round) {
            std::string error;
            const auto our = OurRound(error);
            // The JavaScript client is skipped when our round failed, so error still holds the
            // first cause.
            const auto their = our ? JavaScriptRound(error) : std::nullopt;
            if (!our || !their) {
                state.SkipWithError(error.c_str());
                return;
            }
            ours.push_back(*our);
            js.push_back(*their);
        }
    }
    // The member pointer selects the figure, so one lambda serves each pair of counters, ours and
    // its js_ twin.
    const auto report = [&](const std::string& name, double Figures::*field) {
        std::vector<double> a;
        std::vector<double> b;
        for (std::size_t i = 0; i < ours.size(); ++i) {
            a.push_back(ours[i].*field);
            b.push_back(js[i].*field);
        }
        Report(state, name, a);
        Report(state, "js_" + name, b);
    };
    report("cpu_us_per_broadcast", &Figures::cpuUsPerBroadcast);
    report("broadcasts_per_second", &Figures::broadcastsPerSecond);
    report("ack_p50_us", &Figures::p50Us);
    report("ack_p99_us", &Figures::p99Us);
    report("sleeps_per_1000_broadcasts", &Figures::sleepsPer1000);
    std::vector<double> frameLoop;
    for (const auto& figures : ours) {
        frameLoop.push_back(figures.frameLoopCpuUsPerBroadcast);
    }
    Report(state, "cpu_us_per_broadcast_in_frame_loop", frameLoop);
}
BENCHMARK(SideBySide)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The receive path alone, without a network: frames handed to the manager as the
// WebSocket delivers them, each through decoding to the handler call.
class FeedTransport final : public socketio::Transport {
public:
    // Connects to nothing: it keeps the manager's handlers, through which ReceivePath plays the
    // network.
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
    // The io_context is not run in this function, so timers waiting on it do not fire during the
    // measurement.
    deps.timers = std::make_shared<socketio::AsioTimers>(io);
    deps.random = [] { return 0.5; };
    // The address is only a placeholder for the constructor, since FeedTransport ignores the
    // endpoint.
    socketio::Manager manager("http://127.0.0.1:1", {}, deps);
    auto root = manager.RootSocket();
    std::int64_t received = 0;
    root->On("tick", [&](socketio::Socket&, const socketio::Packet&, const nlohmann::json& args) {
        // Both registered frames carry one argument after the event name, so a call adds 1 and the
        // total must equal the iterations. A frame with two arguments would fail that check.
        received += static_cast<std::int64_t>(args.size());
    });
    if (!transport) {
        state.SkipWithError("no transport");
        return;
    }
    // Plays the server's side of the handshake in protocol order: the transport opens, packet 0
    // opens the session, and 40 confirms the root namespace. Events count only after that.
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

} // namespace

// Starts the server before the benchmarks run, which is why the standard benchmark main is not
// used. The node object lives in this function and so outlasts the benchmarks that reach it
// through the global pointer.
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

    return 0;
}
