#pragma once
// The push-messaging service: it hands the app a registration token and delivers data
// messages (text keys to text values) while the app runs. Both arrive on the main thread from
// Poll, which the app's frame calls.
//
// The desktop has no such service; DesktopPushService stands in for it: its token is
// "desktop-" followed by the device id, delivered at the first poll, and each line appended
// to push.jsonl in the data folder is one message (a JSON object of texts), so a developer or
// a test can push one by hand:
//
//     echo '{"notificationType":"normal","message":"Hello"}' >> ~/.local/share/bingo/push.jsonl

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

// One delivered message as it came; Data reads it.
struct PushMessage {
    std::string text;

    // The message's key-value data. Throws std::runtime_error when the text is not a JSON
    // object whose values are all texts.
    std::map<std::string, std::string> Data() const;
};

class PushService {
public:
    using TokenHandler = std::function<void(const std::string& token)>;
    using MessageHandler = std::function<void(const PushMessage& message)>;

    virtual ~PushService() = default;

    // One handler of each kind; setting one replaces the one before, an empty one removes it.
    void SetTokenReceived(TokenHandler handler) { tokenReceived_ = std::move(handler); }
    void SetMessageReceived(MessageHandler handler) { messageReceived_ = std::move(handler); }

    // Delivers what arrived since the last call.
    virtual void Poll() = 0;

    // The service in use; the desktop stand-in when none was set. Not owned.
    static PushService& Current();
    static void SetCurrent(PushService* service);

protected:
    void DeliverToken(const std::string& token) const;
    void DeliverMessage(const PushMessage& message) const;

private:
    TokenHandler tokenReceived_;
    MessageHandler messageReceived_;
};

class DesktopPushService final : public PushService {
public:
    static constexpr const char* TOKEN_PREFIX = "desktop-";
    static constexpr const char* MESSAGE_FILE = "push.jsonl";

    // The data folder's push.jsonl and the device's id when not given.
    explicit DesktopPushService(std::optional<std::filesystem::path> file = std::nullopt,
                                std::optional<std::string> deviceId = std::nullopt);

    void Poll() override;

    const std::filesystem::path& File() const { return file_; }

private:
    std::filesystem::path file_;
    std::optional<std::string> deviceId_;
    bool tokenDelivered_ = false;
    // Lines already delivered end here; lines written before the service started are old.
    std::uintmax_t readUpTo_ = 0;
    std::string partialLine_;
};
