/*
 * Turns a growing text file into push messages and passes them to the handlers set on the service.
 * Poll drives everything: its first call delivers the token, and each call gathers the bytes past
 * a remembered offset into lines, every complete non-empty line becoming one PushMessage. The text
 * is parsed only when Data is called, so a malformed line surfaces there as an exception and not
 * in Poll.
 */
#include "platform/PushService.h"

#include "engine/AppInfo.h"
#include "engine/Paths.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <system_error>

std::map<std::string, std::string> PushMessage::Data() const {
    // With exceptions off, bad syntax gives a discarded value, which is no object, so it meets the
    // same throw as a valid array or number.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!json.is_object()) {
        throw std::runtime_error("push message is not a JSON object: " + text);
    }
    std::map<std::string, std::string> data;
    for (const auto& [key, value] : json.items()) {
        if (!value.is_string()) {
            throw std::runtime_error("push message value of \"" + key + "\" is not a text");
        }
        data[key] = value.get<std::string>();
    }
    return data;
}

namespace {
PushService* current = nullptr;
} // namespace

PushService& PushService::Current() {
    if (current == nullptr) {
        // Built on the first call that finds no service set, and that moment decides which lines
        // of the file count as old.
        static DesktopPushService desktop;
        return desktop;
    }
    return *current;
}

void PushService::SetCurrent(PushService* service) {
    current = service;
}

void PushService::DeliverToken(const std::string& token) const {
    if (tokenReceived_) {
        tokenReceived_(token);
    }
}

void PushService::DeliverMessage(const PushMessage& message) const {
    if (messageReceived_) {
        messageReceived_(message);
    }
}

DesktopPushService::DesktopPushService(std::optional<std::filesystem::path> file,
                                       std::optional<std::string> deviceId)
    : file_(file ? std::move(*file) : engine::Paths::DataDir() / MESSAGE_FILE),
      deviceId_(std::move(deviceId)) {
    // A file that cannot be sized, such as one not there yet, starts at offset 0, so its first
    // lines count as new once it appears.
    std::error_code error;
    const auto size = std::filesystem::file_size(file_, error);
    readUpTo_ = error ? 0 : size;
}

void DesktopPushService::Poll() {
    if (!tokenDelivered_) {
        // The token goes out once, whether or not a handler is set, so the token handler has to be
        // in place before the first Poll.
        tokenDelivered_ = true;
        DeliverToken(TOKEN_PREFIX + (deviceId_ ? *deviceId_ : engine::AppInfo::DeviceId()));
    }
    std::error_code error;
    const auto size = std::filesystem::file_size(file_, error);
    if (error || size == readUpTo_) {
        return;
    }
    if (size < readUpTo_) {
        // The file was emptied or replaced: its lines are all new.
        readUpTo_ = 0;
        partialLine_.clear();
    }
    std::ifstream in(file_, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(readUpTo_));
    std::string chunk(static_cast<std::size_t>(size - readUpTo_), '\0');
    in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    // The read may give fewer bytes than asked for; the offset advances by what really came, and
    // the rest is left for the next poll.
    chunk.resize(static_cast<std::size_t>(in.gcount()));
    readUpTo_ += chunk.size();
    partialLine_ += chunk;
    // A line still being written waits for its end.
    std::size_t start = 0;
    for (std::size_t end = partialLine_.find('\n'); end != std::string::npos;
         end = partialLine_.find('\n', start)) {
        std::string line = partialLine_.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (!line.empty()) {
            DeliverMessage(PushMessage{std::move(line)});
        }
    }
    // With "a\nbc" gathered, "a" is delivered, start ends at 2 and "bc" stays for the next poll.
    partialLine_.erase(0, start);
}
