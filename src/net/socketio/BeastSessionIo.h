#pragma once
// The WebSocket read, write and close path of a StreamSession: instantiated by
// BeastTransportPlainIo.cpp, and for TLS by
// BeastTransportTlsRead.cpp and BeastTransportTlsWrite.cpp, apart from the connection set-up.

#include "net/socketio/BeastStreamSession.h"

namespace socketio::beast_session {

template <class Stream> void StreamSession<Stream>::Send(std::string text) {
    if (detached || ended) {
        return;
    }
    queue.push_back(std::move(text));
    if (open && !writing) {
        Write();
    }
}

template <class Stream> void StreamSession<Stream>::Close() {
    if (detached) {
        return;
    }
    detached = true;
    resolver.cancel();
    if (!ws) {
        return;
    }
    if (open && !ended) {
        // A clean close frame; the session lives until the peer answers or our own timer
        // shuts the socket. Not the stream's handshake time-out: when that one ends a close
        // while a read waits for the stream (a peer still sending on a slow link), Beast
        // 1.74 hands the read "timeout" where it asserts "aborted", and the program aborts.
        websocket::stream_base::timeout timeouts{};
        ws->get_option(timeouts);
        timeouts.handshake_timeout = websocket::stream_base::none();
        ws->set_option(timeouts);
        const auto self = this->shared_from_this();
        closeTimer.emplace(io);
        closeTimer->expires_after(CLOSE_HANDSHAKE_TIME);
        closeTimer->async_wait([self](beast::error_code ec) {
            if (!ec) {
                beast::error_code ignored;
                beast::get_lowest_layer(*self->ws).socket().close(ignored);
            }
        });
        ws->async_close(websocket::close_code::normal, [self](beast::error_code) {
            self->closeTimer->cancel();
            beast::error_code ignored;
            beast::get_lowest_layer(*self->ws).socket().close(ignored);
        });
    } else {
        beast::get_lowest_layer(*ws).close();
    }
}

template <class Stream> void StreamSession<Stream>::Read() {
    ws->async_read(buffer, [self = this->shared_from_this()](beast::error_code ec, std::size_t) {
        self->OnRead(ec);
    });
}

template <class Stream> void StreamSession<Stream>::OnRead(beast::error_code ec) {
    if (detached || ended) {
        return;
    }
    if (ec == websocket::error::closed) {
        ended = true;
        int code = 1005;
        if (ws->reason().code != websocket::close_code::none) {
            code = static_cast<int>(ws->reason().code);
        }
        const std::string reason(ws->reason().reason.c_str());
        const auto onClose = handlers.onClose;
        if (onClose) {
            onClose(code, reason);
        }
        return;
    }
    if (ec) {
        Fail("reading", ec);
        return;
    }
    const bool binary = !ws->got_text();
    const auto data = buffer.data();
    // Called in place: the handlers are set once in Start and this session outlives
    // the call (self), even when the callback closes the transport.
    if (handlers.onMessage) {
        handlers.onMessage(std::string_view(static_cast<const char*>(data.data()), data.size()),
                           binary);
    }
    buffer.consume(buffer.size());
    if (!detached && !ended) {
        Read();
    }
}

template <class Stream> void StreamSession<Stream>::Write() {
    writing = true;
    ws->text(true);
    ws->async_write(net::buffer(queue.front()),
                    [self = this->shared_from_this()](beast::error_code ec, std::size_t) {
                        self->OnWrite(ec);
                    });
}

template <class Stream> void StreamSession<Stream>::OnWrite(beast::error_code ec) {
    writing = false;
    if (detached || ended) {
        return;
    }
    if (ec) {
        Fail("writing", ec);
        return;
    }
    queue.pop_front();
    if (!queue.empty()) {
        Write();
    }
}

} // namespace socketio::beast_session
