/*
 * Moves WebSocket frames both ways over a connected stream and shuts it down. Reading loops
 * through Read, OnRead, Drain and PaceReads with at most one read outstanding; outgoing frames
 * gather in pending and leave in batches through Write and OnWrite. The two paths meet in shared
 * flags: closeSent bars further frames, readDone ends the read loop, and socketClosed makes late
 * completions return.
 */
#pragma once
// The read, write and close path of a StreamSession: instantiated by
// BeastTransportPlainIo.cpp, and for TLS by BeastTransportTlsRead.cpp and
// BeastTransportTlsWrite.cpp, apart from the connection set-up.

#include "net/socketio/BeastStreamSession.h"

#include <boost/asio/write.hpp>

namespace socketio::beast_session {

template <class Stream> void StreamSession<Stream>::Send(std::string text) {
    // Text for a closing or ended connection is dropped without notice, whereas text sent before
    // the upgrade is accepted and waits.
    if (detached || ended || closeSent) {
        return;
    }
    pacer.OnSend();
    Queue(WebSocketOpcode::Text, text);
}

template <class Stream>
void StreamSession<Stream>::Queue(WebSocketOpcode opcode, std::string_view payload) {
    // The frame is built even when it cannot be written yet: OnUpgraded sends what gathered before
    // the upgrade, and OnWrite what gathered during a write.
    AppendClientFrame(pending, opcode, payload, masks.Next());
    if (open && !writing && !socketClosed) {
        Write();
    }
}

template <class Stream> void StreamSession<Stream>::Close() {
    if (detached) {
        return;
    }
    detached = true;
    resolver.cancel();
    if (!stream) {
        return;
    }
    // Before the upgrade is done no close frame can be exchanged, so the socket is closed at once.
    if (!open) {
        CloseSocket();
        return;
    }
    if (!closeSent && !readDone && !ended) {
        // A clean close frame; the session lives until the peer answers with its own or
        // the time below runs out.
        closeSent = true;
        Queue(WebSocketOpcode::Close, ClosePayload(CLOSE_NORMAL));
        closeTimer.expires_after(std::chrono::seconds(5));
        closeTimer.async_wait([self = this->shared_from_this()](beast::error_code ec) {
            if (!ec) {
                self->CloseSocket();
            }
        });
        return;
    }
    // The connection is already ending here. With a write under way the socket is left to OnWrite,
    // or to the failure path whose callback called Close.
    if (!writing) {
        CloseSocket();
    }
}

// Repeated calls do nothing, but stream has to exist. Closing makes an outstanding read or write
// complete with an error, and its handler then returns on socketClosed without reporting a
// failure.
template <class Stream> void StreamSession<Stream>::CloseSocket() {
    if (socketClosed) {
        return;
    }
    socketClosed = true;
    closeTimer.cancel();
    floodTimer.cancel();
    beast::get_lowest_layer(*stream).close();
}

template <class Stream> void StreamSession<Stream>::Read() {
    const auto room = reader.Prepare(READ_CHUNK);
    stream->async_read_some(
        net::buffer(room.data(), room.size()),
        [self = this->shared_from_this()](beast::error_code ec, std::size_t count) {
            self->OnRead(ec, count);
        });
}

template <class Stream> void StreamSession<Stream>::OnRead(beast::error_code ec, std::size_t count) {
    if (socketClosed) {
        return;
    }
    if (ec) {
        Fail("reading", ec);
        CloseSocket();
        return;
    }
    lastReadBytes = count;
    reader.Commit(count);
    Drain();
}

template <class Stream> void StreamSession<Stream>::Drain() {
    int messages = 0;
    // After Close the loop still consumes messages without delivering them, because it has to
    // reach the peer's close frame.
    while (const auto frame = reader.Next()) {
        switch (frame->kind) {
        case FrameReader::Kind::Text:
        case FrameReader::Kind::Binary:
            ++messages;
            // Called in place: the handlers are set once in Start and this session outlives
            // the call (the caller holds it), even when the callback closes the transport.
            if (!detached && !ended && handlers.onMessage) {
                handlers.onMessage(frame->data, frame->kind == FrameReader::Kind::Binary);
            }
            break;
        case FrameReader::Kind::Ping:
            // No frame may follow a close frame, so a ping goes unanswered once ours is queued.
            if (!closeSent) {
                Queue(WebSocketOpcode::Pong, frame->data);
            }
            break;
        case FrameReader::Kind::Pong:
            break;
        case FrameReader::Kind::Close: {
            readDone = true;
            const int code = frame->code;
            const std::string reason(frame->data);
            // When closeSent is already set, this frame answers our own close and gets no reply;
            // otherwise the peer's code is echoed back.
            if (!closeSent) {
                closeSent = true;
                Queue(WebSocketOpcode::Close,
                      code == CLOSE_NO_STATUS ? std::string() : ClosePayload(code));
            }
            if (!detached && !ended) {
                ended = true;
                const auto onClose = handlers.onClose;
                if (onClose) {
                    onClose(code, reason);
                }
            }
            break;
        }
        case FrameReader::Kind::Error: {
            readDone = true;
            const std::string what(frame->data);
            if (!closeSent) {
                closeSent = true;
                Queue(WebSocketOpcode::Close, ClosePayload(frame->code));
            }
            FailWith("reading: " + what);
            break;
        }
        }
        if (socketClosed) {
            return;
        }
    }
    // With a write under way, OnWrite sees readDone and closes the socket once pending is empty.
    if (readDone) {
        // The close frame goes out first.
        if (!writing) {
            CloseSocket();
        }
        return;
    }
    if (PaceReads(messages)) {
        Read();
    }
}

// A hold of zero lets Drain read on at once. Otherwise no read is outstanding until floodTimer
// fires, and its handler lowers the watermark from 32768 bytes to 1 before it reads.
template <class Stream> bool StreamSession<Stream>::PaceReads(int messages) {
    const auto hold = pacer.AfterRead(messages, lastReadBytes, std::chrono::steady_clock::now());
    lastReadBytes = 0;
    if (hold == ReadPacer::Hold{0}) {
        return !holding || SetLowWatermark(1);
    }
    if (!holding && !SetLowWatermark(FLOOD_LOW_WATERMARK)) {
        return true;
    }
    floodTimer.expires_after(hold);
    floodTimer.async_wait([self = this->shared_from_this()](beast::error_code ec) {
        if (ec || self->socketClosed) {
            return;
        }
        // No read waits behind a raised watermark: a lone last message would wait for more.
        if (self->SetLowWatermark(1)) {
            self->Read();
        }
    });
    return false;
}

template <class Stream> bool StreamSession<Stream>::SetLowWatermark(int bytes) {
    beast::error_code ec;
    beast::get_lowest_layer(*stream).socket().set_option(
        net::socket_base::receive_low_watermark(bytes), ec);
    if (!ec) {
        holding = bytes > 1;
        return true;
    }
    if (bytes > 1) {
        // Unpaced reads still work.
        return false;
    }
    // A read left waiting behind a raised watermark could miss a lone message.
    Fail("lowering the receive watermark", ec);
    CloseSocket();
    return false;
}

template <class Stream> void StreamSession<Stream>::Write() {
    writing = true;
    // The write refers to outgoing until OnWrite runs, so new frames may only be added to pending.
    // Three frames queued during one write leave together in the next.
    outgoing.swap(pending);
    pending.clear();
    net::async_write(*stream, net::buffer(outgoing),
                     [self = this->shared_from_this()](beast::error_code ec, std::size_t) {
                         self->OnWrite(ec);
                     });
}

template <class Stream> void StreamSession<Stream>::OnWrite(beast::error_code ec) {
    writing = false;
    if (socketClosed) {
        return;
    }
    if (ec) {
        Fail("writing", ec);
        CloseSocket();
        return;
    }
    // Pending is checked before readDone: a close frame queued during this write is sent first,
    // and the OnWrite after it closes the socket.
    if (!pending.empty()) {
        Write();
    } else if (readDone) {
        CloseSocket();
    }
}

} // namespace socketio::beast_session
