// The WebSocket read, write and close path over plain TCP.
#include "net/socketio/BeastSessionIo.h"

namespace socketio::beast_session {

template void StreamSession<PlainStream>::Send(std::string text);
template void StreamSession<PlainStream>::Close();
template void StreamSession<PlainStream>::Read();
template void StreamSession<PlainStream>::OnRead(beast::error_code ec);
template void StreamSession<PlainStream>::Write();
template void StreamSession<PlainStream>::OnWrite(beast::error_code ec);

} // namespace socketio::beast_session
