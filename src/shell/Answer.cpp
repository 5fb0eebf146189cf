/*
 * Holds the parts of answer handling that need no response type: writing the log line, hiding the
 * loader, taking the packet's text and showing a failure message.
 */
#include "shell/Answer.h"

#include "engine/Log.h"
#include "net/LogMask.h"
#include "shell/UIManager.h"
#include "shell/Utility.h"
#include "shell/UtilityMessagePanel.h"

namespace answer_detail {

std::string Open(const AnswerOpening& opening, const socketio::Packet& packet) {
    if (!opening.logLine.empty()) {
        LogMask::LogJson(opening.logLine, packet.Text());
    }
    if (opening.hidesLoader) {
        if (auto* ui = UIManager::Instance) {
            ui->DisplayLoader(false);
        }
    }
    return Utility::GetPacketString(packet);
}

void LogDropped(const AnswerOpening& opening) {
    engine::Log::Info(opening.logLine + "the answer came after its screen was closed");
}

// Leaves hidesLoader at its default of true, so an answer opened by name alone also hides the
// loader.
AnswerOpening Named(std::string_view name) {
    return {.logLine = std::string(name) + " Response: "};
}

} // namespace answer_detail

void ShowAnswerMessage(const std::string& message) {
    auto* ui = UIManager::Instance;
    // Without a popup the message goes to the error log instead of being lost.
    if (ui == nullptr || ui->messagePopup == nullptr) {
        engine::Log::Error("no message popup for: " + message);
        return;
    }
    ui->messagePopup->DisplayMessagePopup("", message);
}
