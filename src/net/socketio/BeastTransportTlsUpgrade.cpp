// The WebSocket upgrade over TLS.
#include "net/socketio/BeastSessionUpgrade.h"
#include "net/socketio/BeastTlsStream.h"

namespace socketio::beast_session {

template void StreamSession<SecureStream>::StartUpgrade();
template void StreamSession<SecureStream>::ReadUpgradeAnswer();
template void StreamSession<SecureStream>::OnUpgraded();

} // namespace socketio::beast_session
