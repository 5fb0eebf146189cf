// The session over plain TCP (ws and http addresses): connecting and the upgrade.
#include "net/socketio/BeastSessionConnect.h"
#include "net/socketio/BeastSessionUpgrade.h"

namespace socketio {
namespace beast_session {

using PlainStream = TcpStream;

// A plain stream has no settings that could be refused, so this always succeeds, unlike the TLS
// version. Both specializations must stay above the instantiations below, since C++ wants them
// declared before first use.
template <> bool StreamSession<PlainStream>::CreateStream() {
    stream.emplace(io);
    return true;
}

// With no TLS handshake in between, a finished connect leads straight to the upgrade.
template <> void StreamSession<PlainStream>::OnConnect(beast::error_code ec) {
    if (detached) {
        return;
    }
    if (ec) {
        Fail("connecting to " + endpoint.host + ":" + std::to_string(endpoint.port), ec);
        return;
    }
    StartUpgrade();
}

template void StreamSession<PlainStream>::Start(const Endpoint& target,
                                                TransportHandlers callbacks);
template void StreamSession<PlainStream>::OnResolve(beast::error_code ec,
                                                    tcp::resolver::results_type results);
template void StreamSession<PlainStream>::StartUpgrade();
template void StreamSession<PlainStream>::ReadUpgradeAnswer();
template void StreamSession<PlainStream>::OnUpgraded();

} // namespace beast_session

// The null pointer stands in the place of the TLS context, which CreateStream for this stream type
// does not touch.
std::shared_ptr<BeastTransport::Session> MakePlainSession(boost::asio::io_context& io) {
    return std::make_shared<beast_session::StreamSession<beast_session::TcpStream>>(io, nullptr);
}

} // namespace socketio
