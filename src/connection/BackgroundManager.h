#pragma once
// The one always-present listener for traffic that concerns the player wherever the player is
// in the app: the server's order to log out, notifications, the balance poll every 12 seconds
// while logged in, and the replay of chip purchases that the server has not confirmed yet.

#include "engine/Behaviour.h"

#include <nlohmann/json_fwd.hpp>

namespace socketio {
class Socket;
struct Packet;
} // namespace socketio

class BackgroundManager : public engine::Behaviour {
public:
    static BackgroundManager* Instance;

    static constexpr double POLL_SECONDS = 12;

    // Attaches the app-wide broadcasts on the root socket; runs at the first connect only.
    void EnableBroadcast();
    // Asks the server for the balance and writes it to the session state.
    void PlayerUpdateIntervalCall();
    // Sends every queued purchase again; each confirmed one leaves the queue.
    void CallOfflineIAPEvents();

    void ForceLogoutReceived(socketio::Socket& socket, const socketio::Packet& packet,
                             const nlohmann::json& args);
    void OnNotificationBroadcast(socketio::Socket& socket, const socketio::Packet& packet,
                                 const nlohmann::json& args);

    // The polling routine; it never ends.
    engine::Routine CallProfileEvent();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
