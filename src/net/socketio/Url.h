#pragma once
// Turns a manager's address into the WebSocket endpoint of its Engine.IO connection.

#include "net/socketio/Transport.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace socketio {

// Accepts ws, wss, http and https addresses; the path is the Engine.IO path ("/socket.io/"
// when the address has none; a trailing slash is added). Query parameters of the address
// and the extra ones are kept after EIO and transport. Returns nothing and sets error when
// the address cannot be used.
std::optional<Endpoint> MakeEndpoint(std::string_view address, int engineIoVersion,
                                     const std::vector<std::pair<std::string, std::string>>& query,
                                     std::string& error);

std::string UrlEncode(std::string_view text);

} // namespace socketio
