/*
 * Collects engine log lines through a sink that lives from Awake() to OnDestroy(). Lines are kept
 * even while the viewer is not present, so earlier ones can be read later.
 */
#include "platform/LogViewer.h"

#include "engine/Input.h"

#include <string>

void LogViewer::Awake() {
    engine::Weak<LogViewer> self(this);
    sink_ = engine::Log::AddSink([self](engine::LogLevel level, std::string_view text) {
        if (LogViewer* viewer = self.Get()) {
            viewer->lines_.push_back(std::string(engine::ToString(level)) + ": " +
                                     std::string(text));
            if (viewer->lines_.size() > MAX_LINES) {
                viewer->lines_.pop_front();
            }
        }
    });
}

void LogViewer::OnDestroy() {
    if (sink_ >= 0) {
        engine::Log::RemoveSink(sink_);
        sink_ = -1;
    }
}

void LogViewer::SetPresent(bool present) {
    present_ = present;
    // Without this, a viewer made present again would reappear already open.
    if (!present_) {
        visible_ = false;
    }
}

void LogViewer::Update() {
    if (present_ && engine::Input::GetKeyDown(engine::Key::F12)) {
        visible_ = !visible_;
    }
}
