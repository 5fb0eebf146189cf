#pragma once
// The WebSocket upgrade of a StreamSession, once connected (and, for TLS, after the TLS
// handshake): instantiated by BeastTransportPlain.cpp and BeastTransportTlsUpgrade.cpp.

#include "net/socketio/BeastStreamSession.h"

#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/rfc7230.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/http/write.hpp>
#include <boost/beast/core/string.hpp>

namespace socketio::beast_session {

namespace http = beast::http;

namespace upgrade {

struct Exchange {
    http::request<http::empty_body> request;
    http::response_parser<http::empty_body> parser;
    beast::flat_buffer buffer;
    std::string key;
};

// What is wrong with the server's answer to the upgrade; empty when it accepted it.
inline std::string Refusal(const http::response<http::empty_body>& response,
                           const std::string& key) {
    if (response.result() != http::status::switching_protocols) {
        return "the server answered " + std::to_string(response.result_int()) + " " +
               std::string(response.reason());
    }
    if (!beast::iequals(response[http::field::upgrade], "websocket") ||
        !http::token_list(response[http::field::connection]).exists("upgrade")) {
        return "the server's answer is no WebSocket upgrade";
    }
    if (response[http::field::sec_websocket_accept] != WebSocketAccept(key)) {
        return "the server's Sec-WebSocket-Accept does not match the key";
    }
    // Nothing was offered, so nothing may be chosen: a compressed frame would be misread.
    if (response.count(http::field::sec_websocket_extensions) > 0 ||
        response.count(http::field::sec_websocket_protocol) > 0) {
        return "the server chose an extension or subprotocol that was not offered";
    }
    return {};
}

} // namespace upgrade

template <class Stream> void StreamSession<Stream>::StartUpgrade() {
    // The upgrade gets ten seconds; the open connection keeps no time limit (the Engine.IO
    // heartbeat watches it).
    beast::get_lowest_layer(*stream).expires_after(std::chrono::seconds(10));
    const bool defaultPort = endpoint.port == (endpoint.secure ? 443 : 80);
    std::string host =
        endpoint.host.find(':') != std::string::npos ? "[" + endpoint.host + "]" : endpoint.host;
    if (!defaultPort) {
        host += ":" + std::to_string(endpoint.port);
    }
    auto exchange = std::make_shared<upgrade::Exchange>();
    exchange->key = NewWebSocketKey();
    auto& request = exchange->request;
    request.method(http::verb::get);
    request.target(endpoint.target);
    request.version(11);
    request.set(http::field::host, host);
    request.set(http::field::upgrade, "websocket");
    request.set(http::field::connection, "Upgrade");
    request.set(http::field::sec_websocket_key, exchange->key);
    request.set(http::field::sec_websocket_version, "13");
    request.set(http::field::user_agent, "bingo-client");
    exchange->parser.header_limit(16 * 1024);
    http::async_write(
        *stream, exchange->request,
        [self = this->shared_from_this(), exchange](beast::error_code ec, std::size_t) {
            if (self->detached) {
                return;
            }
            if (ec) {
                self->Fail("WebSocket upgrade at " + self->endpoint.host, ec);
                return;
            }
            http::async_read_header(
                *self->stream, exchange->buffer, exchange->parser,
                [self, exchange](beast::error_code ec, std::size_t) {
                    if (self->detached) {
                        return;
                    }
                    if (ec) {
                        self->Fail("WebSocket upgrade at " + self->endpoint.host, ec);
                        return;
                    }
                    const std::string refusal =
                        upgrade::Refusal(exchange->parser.get(), exchange->key);
                    if (!refusal.empty()) {
                        self->FailWith("WebSocket upgrade at " + self->endpoint.host + ": " +
                                       refusal);
                        return;
                    }
                    const auto rest = exchange->buffer.data();
                    self->reader.Append(
                        std::string_view(static_cast<const char*>(rest.data()), rest.size()));
                    self->OnUpgraded();
                });
        });
}

template <class Stream> void StreamSession<Stream>::OnUpgraded() {
    beast::get_lowest_layer(*stream).expires_never();
    open = true;
    const auto onOpen = handlers.onOpen;
    if (onOpen) {
        onOpen();
    }
    if (!pending.empty() && !writing) {
        Write();
    }
    // Frames may have come with the upgrade's answer; after a Close in onOpen the reading
    // goes on for the server's close.
    Drain();
}

} // namespace socketio::beast_session
