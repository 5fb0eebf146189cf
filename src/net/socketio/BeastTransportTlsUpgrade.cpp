// The WebSocket upgrade over TLS.
#include "net/socketio/BeastSessionUpgrade.h"
#include "net/socketio/BeastTlsStream.h"

namespace socketio::beast_session {

template void StreamSession<SecureStream>::StartUpgrade();
template void StreamSession<SecureStream>::OnUpgrade(beast::error_code ec);

} // namespace socketio::beast_session
