#pragma once
// The data of a broadcast, read from the arguments the socket already decoded: the last
// argument, or the JSON inside it when the server sent it as text. Handlers read their
// records from it instead of parsing the packet's text again.
//
//     BroadcastData data(args);
//     if (data && FromJson(*data, record)) { ... }

#include <memory>
#include <nlohmann/json_fwd.hpp>

class BroadcastData {
public:
    explicit BroadcastData(const nlohmann::json& args);

    // False when there is no last argument, or it is text that is not JSON.
    explicit operator bool() const { return value_ != nullptr; }
    const nlohmann::json& operator*() const { return *value_; }
    const nlohmann::json* operator->() const { return value_; }

private:
    const nlohmann::json* value_ = nullptr;
    // The value parsed from a text argument.
    std::shared_ptr<const nlohmann::json> parsed_;
};
