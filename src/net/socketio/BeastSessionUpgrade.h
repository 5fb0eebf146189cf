#pragma once
// The WebSocket upgrade of a StreamSession, once connected (and, for TLS, after the TLS
// handshake): instantiated by BeastTransportPlain.cpp and BeastTransportTlsUpgrade.cpp.
// The request is a few fixed lines and the answer is read through the frame reader's
// buffer, so that frames sent right behind it are not lost.

#include "net/socketio/BeastStreamSession.h"

#include <boost/asio/write.hpp>

namespace socketio::beast_session {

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
    upgradeKey = NewWebSocketKey();
    outgoing = UpgradeRequest(host, endpoint.target, upgradeKey);
    net::async_write(*stream, net::buffer(outgoing),
                     [self = this->shared_from_this()](beast::error_code ec, std::size_t) {
                         if (self->detached) {
                             return;
                         }
                         if (ec) {
                             self->Fail("WebSocket upgrade at " + self->endpoint.host, ec);
                             return;
                         }
                         self->ReadUpgradeAnswer();
                     });
}

template <class Stream> void StreamSession<Stream>::ReadUpgradeAnswer() {
    const auto room = reader.Prepare(4096);
    stream->async_read_some(
        net::buffer(room.data(), room.size()),
        [self = this->shared_from_this()](beast::error_code ec, std::size_t count) {
            if (self->detached) {
                return;
            }
            if (ec) {
                self->Fail("WebSocket upgrade at " + self->endpoint.host, ec);
                return;
            }
            self->reader.Commit(count);
            const auto answer = socketio::ReadUpgradeAnswer(self->reader.Held(), self->upgradeKey);
            if (!answer) {
                self->ReadUpgradeAnswer();
                return;
            }
            if (!answer->refusal.empty()) {
                self->FailWith("WebSocket upgrade at " + self->endpoint.host + ": " +
                               answer->refusal);
                return;
            }
            self->reader.Skip(answer->size);
            self->OnUpgraded();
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
