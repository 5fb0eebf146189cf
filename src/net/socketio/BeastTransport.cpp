#include "net/socketio/BeastTransport.h"

#include "net/socketio/BeastSession.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>

namespace socketio {

namespace net = boost::asio;

BeastTransport::BeastTransport(boost::asio::io_context& io, std::shared_ptr<TlsContext> tls)
    : io(io), tls(std::move(tls)) {}

BeastTransport::~BeastTransport() {
    Close();
}

void BeastTransport::Open(const Endpoint& endpoint, TransportHandlers handlers) {
    if (session) {
        return;
    }
    session = endpoint.secure ? MakeSecureSession(io, tls) : MakePlainSession(io);
    // Started from the I/O context so that no callback can run inside Open.
    net::post(io, [weak = std::weak_ptr<Session>(session), endpoint,
                   handlers = std::move(handlers)]() mutable {
        if (const auto self = weak.lock()) {
            self->Start(endpoint, std::move(handlers));
        }
    });
}

void BeastTransport::Send(std::string text) {
    if (session) {
        session->Send(std::move(text));
    }
}

void BeastTransport::Close() {
    if (session) {
        session->Close();
        session.reset();
    }
}

TransportFactory BeastTransport::Factory(boost::asio::io_context& io, const TlsOptions& options) {
    auto tls = MakeTlsContext(options);
    return [&io, tls]() -> std::unique_ptr<Transport> {
        return std::make_unique<BeastTransport>(io, tls);
    };
}

} // namespace socketio
