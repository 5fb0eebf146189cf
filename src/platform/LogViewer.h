#pragma once
// The in-app log viewer: keeps the last lines of the engine log and is present only in log
// mode; F12 shows and hides it. The renderer draws it as an overlay.

#include "engine/Behaviour.h"
#include "engine/Log.h"

#include <cstddef>
#include <deque>
#include <string>

class LogViewer : public engine::Behaviour {
public:
    static constexpr std::size_t MAX_LINES = 500;

    // Absent in ordinary use; a viewer that is not present is never visible.
    bool Present() const { return present_; }
    void SetPresent(bool present);
    bool Visible() const { return present_ && visible_; }
    void SetVisible(bool visible) { visible_ = visible; }

    const std::deque<std::string>& Lines() const { return lines_; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::deque<std::string> lines_;
    bool present_ = false;
    bool visible_ = false;
    int sink_ = -1;
};
