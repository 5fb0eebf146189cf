#include "net/socketio/BrowserTransport.h"

#include "engine/Log.h"

#include <emscripten/websocket.h>

#include <string>
#include <utility>
#include <vector>

namespace socketio {

struct BrowserTransport::State : std::enable_shared_from_this<BrowserTransport::State> {
    EMSCRIPTEN_WEBSOCKET_T socket = 0;
    TransportHandlers handlers;
    std::vector<std::string> pending;
    bool open = false;
    // Set when the attempt ended (close or error) or the owner closed it: nothing more fires.
    bool finished = false;

    void Release() {
        if (socket > 0) {
            // Detaches the page's handlers first, so no event arrives with this state again.
            emscripten_websocket_delete(socket);
            socket = 0;
        }
    }

    void End(bool error, int code, std::string text) {
        if (finished) {
            return;
        }
        finished = true;
        Release();
        TransportHandlers h = std::move(handlers);
        if (error) {
            if (h.onError) {
                h.onError(text);
            }
        } else if (h.onClose) {
            h.onClose(code, text);
        }
    }

    void SendNow(const std::string& text) {
        // The binding sends a NUL-terminated text; a frame with a NUL inside would leave cut
        // short, so it does not leave at all. Engine.IO text frames never hold one.
        if (text.find('\0') != std::string::npos) {
            engine::Log::Error("BrowserTransport: a frame holding a NUL byte was not sent");
            return;
        }
        if (emscripten_websocket_send_utf8_text(socket, text.c_str()) !=
            EMSCRIPTEN_RESULT_SUCCESS) {
            End(true, 0, "the browser refused to send a frame");
        }
    }
};

namespace {

using State = BrowserTransport::State;

std::shared_ptr<State> Lock(void* userData) {
    // The state outlives its socket's handlers (Release detaches them), so the pointer is
    // live; the copy keeps it so while the owner may drop the transport inside the handler.
    return static_cast<State*>(userData)->shared_from_this();
}

EM_BOOL OnOpen(int, const EmscriptenWebSocketOpenEvent*, void* userData) {
    auto state = Lock(userData);
    if (state->finished) {
        return EM_TRUE;
    }
    state->open = true;
    std::vector<std::string> queued = std::move(state->pending);
    for (const auto& frame : queued) {
        state->SendNow(frame);
        if (state->finished) {
            return EM_TRUE;
        }
    }
    if (state->handlers.onOpen) {
        auto onOpen = state->handlers.onOpen;
        onOpen();
    }
    return EM_TRUE;
}

EM_BOOL OnMessage(int, const EmscriptenWebSocketMessageEvent* event, void* userData) {
    auto state = Lock(userData);
    if (state->finished || !state->handlers.onMessage) {
        return EM_TRUE;
    }
    // The page frees the buffer after this call returns, so the frame is copied. A text
    // frame's byte count includes the NUL the binding appends.
    std::size_t size = event->numBytes;
    if (event->isText && size > 0 && event->data[size - 1] == 0) {
        --size;
    }
    const std::string frame(reinterpret_cast<const char*>(event->data), size);
    auto onMessage = state->handlers.onMessage;
    onMessage(frame, event->isText == EM_FALSE);
    return EM_TRUE;
}

EM_BOOL OnError(int, const EmscriptenWebSocketErrorEvent*, void* userData) {
    // The browser says no more than that the connection failed; its close event follows and
    // is then ignored.
    Lock(userData)->End(true, 0, "the WebSocket connection failed");
    return EM_TRUE;
}

EM_BOOL OnClose(int, const EmscriptenWebSocketCloseEvent* event, void* userData) {
    auto state = Lock(userData);
    if (!state->open) {
        state->End(true, event->code, "the WebSocket connection could not be opened");
        return EM_TRUE;
    }
    state->End(false, event->code, event->reason);
    return EM_TRUE;
}

} // namespace

BrowserTransport::BrowserTransport() : state_(std::make_shared<State>()) {}

BrowserTransport::~BrowserTransport() {
    Close();
}

void BrowserTransport::Open(const Endpoint& endpoint, TransportHandlers handlers) {
    state_->handlers = std::move(handlers);
    std::string host = endpoint.host;
    if (host.find(':') != std::string::npos && host.front() != '[') {
        host = "[" + host + "]";
    }
    const std::string url = std::string(endpoint.secure ? "wss://" : "ws://") + host + ":" +
                            std::to_string(endpoint.port) + endpoint.target;
    EmscriptenWebSocketCreateAttributes attributes;
    emscripten_websocket_init_create_attributes(&attributes);
    attributes.url = url.c_str();
    attributes.protocols = nullptr;
    attributes.createOnMainThread = EM_TRUE;
    const EMSCRIPTEN_WEBSOCKET_T socket = emscripten_websocket_new(&attributes);
    if (socket <= 0) {
        // The contract wants no callback from inside Open; the failure is reported as the
        // page's next event would be.
        state_->finished = true;
        auto state = state_;
        emscripten_async_call(
            [](void* data) {
                auto* held = static_cast<std::shared_ptr<State>*>(data);
                if (!(*held)->handlers.onError) {
                    delete held;
                    return;
                }
                auto onError = std::move((*held)->handlers.onError);
                delete held;
                onError("the browser refused the WebSocket address");
            },
            new std::shared_ptr<State>(state), 0);
        return;
    }
    state_->socket = socket;
    void* userData = state_.get();
    emscripten_websocket_set_onopen_callback(socket, userData, OnOpen);
    emscripten_websocket_set_onmessage_callback(socket, userData, OnMessage);
    emscripten_websocket_set_onerror_callback(socket, userData, OnError);
    emscripten_websocket_set_onclose_callback(socket, userData, OnClose);
}

void BrowserTransport::Send(std::string text) {
    if (state_->finished) {
        return;
    }
    if (!state_->open) {
        state_->pending.push_back(std::move(text));
        return;
    }
    state_->SendNow(text);
}

void BrowserTransport::Close() {
    if (state_->socket > 0 && !state_->finished) {
        emscripten_websocket_close(state_->socket, 1000, "");
    }
    state_->finished = true;
    state_->handlers = {};
    state_->Release();
}

TransportFactory BrowserTransport::Factory() {
    return [] { return std::make_unique<BrowserTransport>(); };
}

} // namespace socketio
