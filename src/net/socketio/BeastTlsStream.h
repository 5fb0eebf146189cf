#pragma once
// The WebSocket stream over TLS, for the units of the secure session.

#include "net/socketio/BeastStreamSession.h"

#include <boost/asio/ssl.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket/ssl.hpp>

namespace socketio::beast_session {

using SecureStream = websocket::stream<beast::ssl_stream<TcpStream>>;

} // namespace socketio::beast_session
