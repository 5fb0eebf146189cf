/*
 * Takes a session from a host name to a connected socket: Start stores the endpoint and handlers
 * and resolves, OnResolve creates the stream and connects it, and OnConnect takes over. Each
 * pending step holds a shared pointer to the session, so a shared_ptr has to own it before Start.
 */
#pragma once
// Resolving and connecting of a StreamSession: instantiated by the unit of each stream kind
// (BeastTransportPlain.cpp, BeastTransportTls.cpp).

#include "net/socketio/BeastStreamSession.h"

#include <boost/asio/connect.hpp>

namespace socketio::beast_session {

template <class Stream>
void StreamSession<Stream>::Start(const Endpoint& target, TransportHandlers callbacks) {
    endpoint = target;
    handlers = std::move(callbacks);
    resolver.async_resolve(endpoint.host, std::to_string(endpoint.port),
                           [self = this->shared_from_this()](beast::error_code ec,
                                                             tcp::resolver::results_type results) {
                               self->OnResolve(ec, std::move(results));
                           });
}

template <class Stream>
void StreamSession<Stream>::OnResolve(beast::error_code ec, tcp::resolver::results_type results) {
    // Close may have run during the lookup, when there was no stream to close; returning here
    // keeps one from being created afterwards.
    if (detached) {
        return;
    }
    if (ec) {
        Fail("resolving " + endpoint.host, ec);
        return;
    }
    if (!CreateStream()) {
        return;
    }
    beast::get_lowest_layer(*stream).async_connect(
        results, [self = this->shared_from_this()](beast::error_code ec, const tcp::endpoint&) {
            self->OnConnect(ec);
        });
}

} // namespace socketio::beast_session
