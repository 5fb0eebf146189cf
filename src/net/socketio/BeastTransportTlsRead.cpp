// The read path over TLS.
#include "net/socketio/BeastSessionIo.h"
#include "net/socketio/BeastTlsStream.h"

namespace socketio::beast_session {

template void StreamSession<SecureStream>::Read();
template void StreamSession<SecureStream>::OnRead(beast::error_code ec, std::size_t count);
template void StreamSession<SecureStream>::Drain();

} // namespace socketio::beast_session
