#pragma once
// Push registration: hands the push service's token to the server and shows the text of a
// "normal" push message that arrives while a player is logged in. The token goes out on its
// own only when a player is logged in and no token was kept before; otherwise it is kept and
// the next login carries it. Everything the service delivers arrives in this behaviour's frame.

#include "engine/Behaviour.h"

#include <map>
#include <string>

class PushService;
struct PushMessage;

class PushManager : public engine::Behaviour {
public:
    static PushManager* Instance;

    // What the log mode's U key sends; never stored.
    static constexpr const char* TEST_AID_TOKEN = "test-aid-push-token";

    // The service in use; the platform's current one when none is given. Not owned.
    explicit PushManager(PushService* service = nullptr);

    void OnTokenReceived(const std::string& token);
    void UpdatePushToken(const std::string& token);
    void OnMessageReceived(const PushMessage& message);
    void HandleMessage(const std::map<std::string, std::string>& data);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    PushService& service_;
};
