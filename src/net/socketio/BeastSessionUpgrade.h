#pragma once
// The WebSocket upgrade of a StreamSession, once connected (and, for TLS, after the TLS
// handshake): instantiated by BeastTransportPlain.cpp and BeastTransportTlsUpgrade.cpp.

#include "net/socketio/BeastStreamSession.h"

namespace socketio::beast_session {

template <class Stream> void StreamSession<Stream>::StartUpgrade() {
    // The WebSocket layer keeps its own time limits from here on.
    beast::get_lowest_layer(*ws).expires_never();
    websocket::stream_base::timeout timeouts{};
    timeouts.handshake_timeout = std::chrono::seconds(10);
    timeouts.idle_timeout = websocket::stream_base::none();
    timeouts.keep_alive_pings = false;
    ws->set_option(timeouts);
    ws->set_option(websocket::stream_base::decorator([](websocket::request_type& request) {
        request.set(beast::http::field::user_agent, "bingo-client");
    }));
    ws->read_message_max(BeastTransport::MAX_MESSAGE_SIZE);
    ws->auto_fragment(false);
    const bool defaultPort = endpoint.port == (endpoint.secure ? 443 : 80);
    std::string host =
        endpoint.host.find(':') != std::string::npos ? "[" + endpoint.host + "]" : endpoint.host;
    if (!defaultPort) {
        host += ":" + std::to_string(endpoint.port);
    }
    ws->async_handshake(
        host, endpoint.target,
        [self = this->shared_from_this()](beast::error_code ec) { self->OnUpgrade(ec); });
}

template <class Stream> void StreamSession<Stream>::OnUpgrade(beast::error_code ec) {
    if (detached) {
        return;
    }
    if (ec) {
        Fail("WebSocket upgrade at " + endpoint.host, ec);
        return;
    }
    open = true;
    const auto onOpen = handlers.onOpen;
    if (onOpen) {
        onOpen();
    }
    if (detached) {
        return;
    }
    if (!queue.empty() && !writing) {
        Write();
    }
    Read();
}

} // namespace socketio::beast_session
