#pragma once
// The opening every acknowledgement shares: log the answer under the request's name, hide the
// loader, read the envelope, and reach the panel only while it still exists.
//
//     EventManager::Instance->PlayerProfile(Answer<EventResponse<PlayerProfile>>(
//         this, "PlayerProfile", [](TopBarPanel& self, EventResponse<PlayerProfile>& response) {
//             if (!response.IsSuccess()) {
//                 ShowAnswerMessage(response.message);
//                 return;
//             }
//             ...
//         }));
//
// The log line is "<name> Response: " with the masked JSON; a name that already ends in ": " is
// the whole prefix, for the screens whose log line reads otherwise ("Signup response: "). An answer that arrives after the
// panel was destroyed still hides the loader and is logged, and the handler does not run.
// An answer that cannot be read reaches the handler as an envelope that fails every status
// rule, with UNEXPECTED_ANSWER_MESSAGE as its message.

#include "engine/Weak.h"
#include "net/EventResponse.h"
#include "net/socketio/Socket.h"

#include <string>
#include <string_view>
#include <utility>

namespace answer_detail {
// Logs the answer, hides the loader and returns the text of the last argument.
std::string Open(std::string_view name, const socketio::Packet& packet);
void LogDropped(std::string_view name);
} // namespace answer_detail

template <class Response, class Panel, class Handler>
socketio::SocketIOAckCallback Answer(Panel* panel, std::string name, Handler handle) {
    return [self = engine::Weak<Panel>(panel), name = std::move(name),
            handle = std::move(handle)](socketio::Socket&, const socketio::Packet& packet,
                                        const nlohmann::json&) mutable {
        Response response;
        ReadEventResponseText(answer_detail::Open(name, packet), response);
        if (!self) {
            answer_detail::LogDropped(name);
            return;
        }
        handle(*self, response);
    };
}

// For services that outlive every answer: the handler gets the envelope only.
template <class Response, class Handler>
socketio::SocketIOAckCallback Answer(std::string name, Handler handle) {
    return [name = std::move(name), handle = std::move(handle)](
               socketio::Socket&, const socketio::Packet& packet, const nlohmann::json&) mutable {
        Response response;
        ReadEventResponseText(answer_detail::Open(name, packet), response);
        handle(response);
    };
}

// The usual failure branch: the message popup with an empty title and the server's message.
void ShowAnswerMessage(const std::string& message);
