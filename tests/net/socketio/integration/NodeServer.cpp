/*
 * Runs a Node script as a child process for the integration tests, and pumps an io_context while
 * they wait. Start ends any earlier child, checks the installation, forks, and returns once the
 * child has printed its port; from then on the child lives until Kill, which the destructor also
 * calls. pid and input are the state these calls share, and a negative value in either means there
 * is nothing to end or close.
 */
#include "NodeServer.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace socketio::testing {
namespace {

std::string FindNode() {
    // A non-empty BINGO_NODE wins over the search of PATH. An empty result means that no node was
    // found.
    if (const char* explicitNode = std::getenv("BINGO_NODE"); explicitNode && *explicitNode) {
        return explicitNode;
    }
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    std::size_t start = 0;
    // With "/a:/b" the parts start at 0 and 3, and the next start, 6, passes the size of 5 and
    // ends the loop. An empty part yields plain "node", looked up in the current directory.
    while (start <= dirs.size()) {
        const std::size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::filesystem::path candidate =
            std::filesystem::path(dirs.substr(start, end - start)) / "node";
        if (::access(candidate.c_str(), X_OK) == 0) {
            return candidate.string();
        }
        start = end + 1;
    }
    return {};
}

} // namespace

std::string NodeServer::NodePath() {
    return FindNode();
}

std::string NodeServer::NodeDirectory() {
    return std::string(BINGO_SOURCE_DIR) + "/tests/node";
}

std::string NodeServer::Problem() {
    if (FindNode().empty()) {
        return "node is not installed (or not on PATH): run scripts/bootstrap";
    }
    const std::filesystem::path modules = std::filesystem::path(NodeDirectory()) / "node_modules";
    for (const char* package : {"socket.io", "socket.io-client"}) {
        if (!std::filesystem::exists(modules / package / "package.json")) {
            return "tests/node/node_modules lacks " + std::string(package) +
                   ": run scripts/bootstrap (it runs npm ci in tests/node)";
        }
    }
    return {};
}

NodeServer::NodeServer(std::string script, std::vector<std::string> args)
    : script(std::move(script)), args(std::move(args)) {}

NodeServer::~NodeServer() {
    Kill();
}

bool NodeServer::Start(std::string& error, std::uint16_t wanted) {
    Kill();
    // Problem returns an empty string when all is ready, so this also clears an error left in the
    // caller's string.
    if (error = Problem(); !error.empty()) {
        return false;
    }
    int out[2];
    int in[2];
    if (::pipe(out) != 0 || ::pipe(in) != 0) {
        error = std::string("pipe: ") + std::strerror(errno);
        return false;
    }
    std::vector<std::string> argv = {FindNode(), NodeDirectory() + "/" + script, "--port",
                                     std::to_string(wanted)};
    argv.insert(argv.end(), args.begin(), args.end());
    pid = ::fork();
    if (pid == 0) {
        ::dup2(in[0], STDIN_FILENO);
        ::dup2(out[1], STDOUT_FILENO);
        ::close(in[0]);
        ::close(in[1]);
        ::close(out[0]);
        ::close(out[1]);
        // execv wants a null-ended array of writable pointers. These point into argv, which must
        // stay unchanged until the call.
        std::vector<char*> raw;
        for (auto& a : argv) {
            raw.push_back(a.data());
        }
        raw.push_back(nullptr);
        ::execv(raw[0], raw.data());
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    // The write end stays open until Kill, so the child's standard input does not end while the
    // server is in use.
    input = in[1];
    if (pid < 0) {
        error = std::string("fork: ") + std::strerror(errno);
        ::close(out[0]);
        return false;
    }
    // Read until the "LISTENING <port>" line, for at most 15 seconds.
    std::string text;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    bool listening = false;
    while (!listening && std::chrono::steady_clock::now() < deadline) {
        pollfd fd{out[0], POLLIN, 0};
        // Waits at most 100 ms at a time, so that the deadline is checked even when the child
        // prints nothing.
        if (::poll(&fd, 1, 100) <= 0) {
            continue;
        }
        char buffer[256];
        const ssize_t n = ::read(out[0], buffer, sizeof buffer);
        // End of output means the child has gone or closed it, for instance after exit status 127
        // when execv failed, so the loop stops before the deadline.
        if (n <= 0) {
            break;
        }
        text.append(buffer, static_cast<std::size_t>(n));
        const std::size_t at = text.find("LISTENING ");
        // The newline is required because a read can split the number: "LISTENING 30" may be
        // followed by "00" in the next one. The 10 below is the length of "LISTENING ".
        if (at != std::string::npos && text.find('\n', at) != std::string::npos) {
            port = static_cast<std::uint16_t>(std::atoi(text.c_str() + at + 10));
            listening = port != 0;
        }
    }
    ::close(out[0]);
    if (!listening) {
        error = "the test server " + script + " did not start: " + text;
        Kill();
        return false;
    }
    return true;
}

// Can be called repeatedly. SIGKILL also ends a child stopped by Pause, and waitpid collects it so
// that no zombie is left.
void NodeServer::Kill() {
    if (pid > 0) {
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        pid = -1;
    }
    if (input >= 0) {
        ::close(input);
        input = -1;
    }
}

// A stopped process keeps its sockets open, so its peers see a silent server and not a closed
// connection.
void NodeServer::Pause() {
    if (pid > 0) {
        ::kill(pid, SIGSTOP);
    }
}

void NodeServer::Resume() {
    if (pid > 0) {
        ::kill(pid, SIGCONT);
    }
}

bool PollUntil(boost::asio::io_context& io, const std::function<bool()>& done,
               std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // The condition is tested before the deadline, so one that already holds succeeds even with a
    // limit of zero.
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        // An io_context that ran out of work counts as stopped, and poll would then return at once
        // without running later handlers.
        io.restart();
        // Like the frame loop: run whatever has arrived, and wait only when nothing has.
        if (io.poll() == 0) {
            io.run_one_for(std::chrono::milliseconds(5));
        }
    }
    return true;
}

void PollFor(boost::asio::io_context& io, std::chrono::milliseconds duration) {
    // The condition never holds, so the loop runs for the full duration and its false result is of
    // no interest.
    PollUntil(
        io, [] { return false; }, duration);
}

} // namespace socketio::testing
