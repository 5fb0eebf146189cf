#pragma once
// The stream over TLS, for the units of the secure session.

#include "net/socketio/BeastStreamSession.h"

#include <boost/asio/ssl.hpp>
#include <boost/beast/ssl/ssl_stream.hpp>

namespace socketio::beast_session {

using SecureStream = beast::ssl_stream<TcpStream>;

} // namespace socketio::beast_session
