#pragma once
// The startup screen: the version and a progress bar while the connection to the server is
// being made. Once connected, and at least about three seconds after it started, it logs the
// remembered player in again or opens the login panel (with the remembered e-mail filled in
// when no password is kept). It runs once per start of the app.

#include "engine/Behaviour.h"
#include "engine/Routine.h"

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Image;
class Label;
class Node;
} // namespace engine

namespace socketio {
class Socket;
struct Packet;
} // namespace socketio

class SplashScreenPanel : public engine::Behaviour {
public:
    static constexpr double SPLASH_SCREEN_VIEW_TIME = 3;
    static constexpr double INTERVAL_TIME = 0.1;
    static constexpr double LATE_CONNECTION_FILL_TIME = 0.4;
    static constexpr double CLOSING_DELAY = 0.5;

    engine::Label* txtVersion = nullptr;
    // The container of the version, hidden until the version is set; the label's parent when
    // null.
    engine::Node* versionContainer = nullptr;
    // A filled image: the progress, 0 to 1.
    engine::Image* imgLoader = nullptr;

    // Remembered credentials with a password: the automatic login; otherwise the login panel.
    void OpenLoginPanel();
    void LoginDataProcress(socketio::Socket& socket, const socketio::Packet& packet,
                           const nlohmann::json& args);

    engine::Routine WaitForSocketConnection();
    // Fills the bar from 0 to 1 in totalTimer seconds, frame by frame.
    engine::Routine DiplayLoader(double totalTimer);

protected:
    void Awake() override;
    void Start() override;
};
