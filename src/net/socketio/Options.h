#pragma once
// Options of a connection manager. The defaults are the reference client's; the bingo
// client sets its own (600 attempts, 100 ms to 1 s, 5 s time-out).

#include <chrono>
#include <cstddef>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace socketio {

// Extra trust anchors for wss. The system's certificate store is always used and the peer
// is always verified (certificate chain and host name); these only add certificates that
// are trusted besides, such as a test server's own.
struct TlsOptions {
    // PEM text of one or more CA certificates.
    std::string extraCaPem;
    // A PEM file of CA certificates.
    std::string extraCaFile;
};

struct Options {
    // 4 for Socket.IO 3 and 4 servers, 3 for Socket.IO 2 servers.
    int engineIoVersion = 4;

    bool reconnection = true;
    int reconnectionAttempts = std::numeric_limits<int>::max();
    std::chrono::milliseconds reconnectionDelay{1000};
    std::chrono::milliseconds reconnectionDelayMax{5000};
    double randomizationFactor = 0.5;
    // Covers TCP, TLS, the upgrade and the open packet of one attempt.
    std::chrono::milliseconds timeout{20000};
    bool autoConnect = true;

    // Extra query parameters of the upgrade request (URL-encoded by the manager).
    std::vector<std::pair<std::string, std::string>> query;

    TlsOptions tls;

    // Incoming frames larger than this are dropped until the server's open packet names
    // its own limit.
    std::size_t maxPayload = 1'000'000;
    // Events that arrive before a namespace's connect reply are kept for it, up to this many.
    std::size_t maxBufferedEvents = 1000;
};

} // namespace socketio
