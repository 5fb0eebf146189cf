#pragma once
// Starts a Node.js peer from tests/node on 127.0.0.1 for a test or a benchmark, reads the
// port it prints, and kills it when it goes out of scope (also when the test fails).

#include <boost/asio/io_context.hpp>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace socketio::testing {

class NodeServer {
public:
    // script is a file of tests/node; args are its options without --port.
    NodeServer(std::string script, std::vector<std::string> args);
    ~NodeServer();
    NodeServer(const NodeServer&) = delete;
    NodeServer& operator=(const NodeServer&) = delete;

    // Starts it (on port, or a free one when 0) and waits for it to listen. Returns false and
    // sets error when node or the packages are missing or it does not come up in time.
    bool Start(std::string& error, std::uint16_t port = 0);
    void Kill();
    void Pause();
    void Resume();
    std::uint16_t Port() const { return port; }

    // Empty when node and tests/node/node_modules are in place; otherwise what to do.
    static std::string Problem();
    static std::string NodeDirectory();
    // The node program (BINGO_NODE, or node on PATH); empty when there is none.
    static std::string NodePath();

private:
    std::string script;
    std::vector<std::string> args;
    pid_t pid = -1;
    int input = -1;
    std::uint16_t port = 0;
};

// Polls the I/O context until done() holds or the limit passes; returns done().
bool PollUntil(boost::asio::io_context& io, const std::function<bool()>& done,
               std::chrono::milliseconds limit);
// Polls the I/O context for this long.
void PollFor(boost::asio::io_context& io, std::chrono::milliseconds duration);

} // namespace socketio::testing
