#pragma once
// The transport's per-connection session, seen from BeastTransport. The stream-specific
// sessions live in their own units so that the heavy WebSocket templates are compiled once
// per stream kind, each in a unit of its own.

#include "net/socketio/BeastTransport.h"

#include <memory>
#include <string>

namespace socketio {

class BeastTransport::Session {
public:
    virtual ~Session() = default;
    virtual void Start(const Endpoint& target, TransportHandlers callbacks) = 0;
    virtual void Send(std::string text) = 0;
    virtual void Close() = 0;
};

// Over plain TCP (BeastTransportPlain.cpp).
std::shared_ptr<BeastTransport::Session> MakePlainSession(boost::asio::io_context& io);
// Over TLS (BeastTransportTls.cpp); the trust anchors of tls are loaded on the first call.
std::shared_ptr<BeastTransport::Session>
MakeSecureSession(boost::asio::io_context& io,
                  const std::shared_ptr<BeastTransport::TlsContext>& tls);
std::shared_ptr<BeastTransport::TlsContext> MakeTlsContext(const TlsOptions& options);

} // namespace socketio
