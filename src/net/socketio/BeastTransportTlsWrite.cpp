// The write and close path over TLS.
#include "net/socketio/BeastSessionIo.h"
#include "net/socketio/BeastTlsStream.h"

namespace socketio::beast_session {

// Read, OnRead and Drain for this stream type are instantiated in BeastTransportTlsRead.cpp;
// repeating one here would break the rule of one explicit instantiation per program.
template void StreamSession<SecureStream>::Send(std::string text);
template void StreamSession<SecureStream>::Queue(WebSocketOpcode opcode, std::string_view payload);
template void StreamSession<SecureStream>::Close();
template void StreamSession<SecureStream>::CloseSocket();
template void StreamSession<SecureStream>::Write();
template void StreamSession<SecureStream>::OnWrite(beast::error_code ec);

} // namespace socketio::beast_session
