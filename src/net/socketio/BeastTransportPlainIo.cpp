// The read, write and close path over plain TCP.
#include "net/socketio/BeastSessionIo.h"

namespace socketio::beast_session {

// Explicit instantiations make the compiler emit these members here, from the templates in the
// included header. Each may be instantiated like this only once in the program, so connecting and
// upgrading stay in BeastTransportPlain.cpp.
template void StreamSession<TcpStream>::Send(std::string text);
template void StreamSession<TcpStream>::Queue(WebSocketOpcode opcode, std::string_view payload);
template void StreamSession<TcpStream>::Close();
template void StreamSession<TcpStream>::CloseSocket();
template void StreamSession<TcpStream>::Read();
template void StreamSession<TcpStream>::OnRead(beast::error_code ec, std::size_t count);
template void StreamSession<TcpStream>::Drain();
template void StreamSession<TcpStream>::Write();
template void StreamSession<TcpStream>::OnWrite(beast::error_code ec);

} // namespace socketio::beast_session
