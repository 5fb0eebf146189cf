// The session over TLS (wss and https addresses): connecting and the TLS handshake (the
// upgrade is in BeastTransportTlsUpgrade.cpp); and the TLS configuration it shares.
#include "engine/Log.h"
#include "net/socketio/BeastSessionConnect.h"
#include "net/socketio/BeastTlsStream.h"

#include <boost/asio/ip/address.hpp>
#include <mutex>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

namespace socketio {

namespace ssl = boost::asio::ssl;

struct BeastTransport::TlsContext {
    explicit TlsContext(TlsOptions options)
        : options(std::move(options)), context(ssl::context::tls_client) {}

    // Reading the system store takes a noticeable while: only a client that makes a
    // secure connection pays for it, once.
    ssl::context& Loaded() {
        std::call_once(loaded, [this] { Load(); });
        return context;
    }

private:
    void Load() {
        boost::system::error_code ec;
        context.set_default_verify_paths(ec);
        if (ec) {
            engine::Log::Error("socketio: the system's certificate store could not be loaded: " +
                               ec.message());
        }
        context.set_verify_mode(ssl::verify_peer);
        if (!options.extraCaPem.empty()) {
            context.add_certificate_authority(boost::asio::buffer(options.extraCaPem), ec);
            if (ec) {
                engine::Log::Error("socketio: extra CA certificate not loaded: " + ec.message());
            }
        }
        if (!options.extraCaFile.empty()) {
            context.load_verify_file(options.extraCaFile, ec);
            if (ec) {
                engine::Log::Error("socketio: CA file " + options.extraCaFile +
                                   " not loaded: " + ec.message());
            }
        }
    }

    TlsOptions options;
    std::once_flag loaded;
    ssl::context context;
};

namespace beast_session {

template <> bool StreamSession<SecureStream>::CreateStream() {
    stream.emplace(io, tls->Loaded());
    SSL* native = stream->native_handle();
    beast::error_code addressError;
    net::ip::make_address(endpoint.host, addressError);
    bool configured = true;
    if (!addressError) {
        // An IP address: checked against the certificate's IP entries; no SNI.
        configured =
            X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(native), endpoint.host.c_str()) == 1;
    } else {
        // Names come from the subject alternative names only: a certificate that has just
        // a common name is refused, as browsers do.
        SSL_set_hostflags(native, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS |
                                      X509_CHECK_FLAG_NEVER_CHECK_SUBJECT);
        configured = SSL_set_tlsext_host_name(native, endpoint.host.c_str()) == 1 &&
                     SSL_set1_host(native, endpoint.host.c_str()) == 1;
    }
    if (!configured) {
        Fail(
            "setting up TLS for " + endpoint.host,
            beast::error_code(static_cast<int>(::ERR_get_error()), net::error::get_ssl_category()));
        return false;
    }
    stream->set_verify_mode(ssl::verify_peer);
    return true;
}

template <> void StreamSession<SecureStream>::OnConnect(beast::error_code ec) {
    if (detached) {
        return;
    }
    if (ec) {
        Fail("connecting to " + endpoint.host + ":" + std::to_string(endpoint.port), ec);
        return;
    }
    stream->async_handshake(
        ssl::stream_base::client, [self = shared_from_this()](beast::error_code ec) {
            if (self->detached) {
                return;
            }
            if (ec) {
                self->Fail("TLS handshake with " + self->endpoint.host, ec);
                return;
            }
            self->StartUpgrade();
        });
}

template void StreamSession<SecureStream>::Start(const Endpoint& target,
                                                 TransportHandlers callbacks);
template void StreamSession<SecureStream>::OnResolve(beast::error_code ec,
                                                     tcp::resolver::results_type results);

} // namespace beast_session

std::shared_ptr<BeastTransport::TlsContext> MakeTlsContext(const TlsOptions& options) {
    return std::make_shared<BeastTransport::TlsContext>(options);
}

std::shared_ptr<BeastTransport::Session>
MakeSecureSession(boost::asio::io_context& io,
                  const std::shared_ptr<BeastTransport::TlsContext>& tls) {
    return std::make_shared<beast_session::StreamSession<beast_session::SecureStream>>(io, tls);
}

} // namespace socketio
