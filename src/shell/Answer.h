#pragma once
// The opening every acknowledgement shares: log the answer, hide the loader, read the
// envelope, and reach the panel only while it still exists.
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
// A name gives the log line "<name> Response: " with the masked JSON. Answers whose line reads
// otherwise, or that must leave the loader alone (answers to requests no screen waits for),
// say so with an AnswerOpening:
//
//     Answer<EventResponse<>>(AnswerOpening{.logLine = "ReconnectPlayerResponse:",
//                                           .hidesLoader = false}, ...)
//
// An answer that arrives after the panel was destroyed still hides the loader and is logged,
// and the handler does not run. An answer that cannot be read reaches the handler as an
// envelope that fails every status rule, with UNEXPECTED_ANSWER_MESSAGE as its message.
// A handler the behaviour names with the callback's own shape opens its answer with
// OpenAnswer instead.

#include "engine/Weak.h"
#include "net/EventResponse.h"
#include "net/socketio/Socket.h"

#include <string>
#include <string_view>
#include <utility>

struct AnswerOpening {
    // Written before the masked JSON; empty writes no line.
    std::string logLine;
    bool hidesLoader = true;
};

namespace answer_detail {
// Logs the answer, hides the loader if asked and returns the text of the last argument.
std::string Open(const AnswerOpening& opening, const socketio::Packet& packet);
void LogDropped(const AnswerOpening& opening);
AnswerOpening Named(std::string_view name);
} // namespace answer_detail

// The opening on its own: logs, hides the loader and reads the envelope of `packet`.
template <class Response>
Response OpenAnswer(const AnswerOpening& opening, const socketio::Packet& packet) {
    Response response;
    ReadEventResponseText(answer_detail::Open(opening, packet), response);
    return response;
}

template <class Response>
Response OpenAnswer(std::string_view name, const socketio::Packet& packet) {
    return OpenAnswer<Response>(answer_detail::Named(name), packet);
}

template <class Response, class Panel, class Handler>
socketio::SocketIOAckCallback Answer(Panel* panel, AnswerOpening opening, Handler handle) {
    return [self = engine::Weak<Panel>(panel), opening = std::move(opening),
            handle = std::move(handle)](socketio::Socket&, const socketio::Packet& packet,
                                        const nlohmann::json&) mutable {
        Response response = OpenAnswer<Response>(opening, packet);
        if (!self) {
            answer_detail::LogDropped(opening);
            return;
        }
        handle(*self, response);
    };
}

template <class Response, class Panel, class Handler>
socketio::SocketIOAckCallback Answer(Panel* panel, std::string_view name, Handler handle) {
    return Answer<Response>(panel, answer_detail::Named(name), std::move(handle));
}

// For services that outlive every answer: the handler gets the envelope only.
template <class Response, class Handler>
socketio::SocketIOAckCallback Answer(AnswerOpening opening, Handler handle) {
    return [opening = std::move(opening), handle = std::move(handle)](
               socketio::Socket&, const socketio::Packet& packet, const nlohmann::json&) mutable {
        Response response = OpenAnswer<Response>(opening, packet);
        handle(response);
    };
}

template <class Response, class Handler>
socketio::SocketIOAckCallback Answer(std::string_view name, Handler handle) {
    return Answer<Response>(answer_detail::Named(name), std::move(handle));
}

// The usual failure branch: the message popup with an empty title and the server's message.
void ShowAnswerMessage(const std::string& message);
