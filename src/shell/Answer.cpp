#include "shell/Answer.h"

#include "engine/Log.h"
#include "net/LogMask.h"
#include "shell/UIManager.h"
#include "shell/Utility.h"
#include "shell/UtilityMessagePanel.h"

namespace answer_detail {

std::string Open(std::string_view name, const socketio::Packet& packet) {
    const bool wholePrefix = name.ends_with(": ");
    LogMask::LogJson(std::string(name) + (wholePrefix ? "" : " Response: "), packet.Text());
    if (auto* ui = UIManager::Instance) {
        ui->DisplayLoader(false);
    }
    return Utility::GetPacketString(packet);
}

void LogDropped(std::string_view name) {
    engine::Log::Info(std::string(name) + ": the answer came after its screen was closed");
}

} // namespace answer_detail

void ShowAnswerMessage(const std::string& message) {
    auto* ui = UIManager::Instance;
    if (ui == nullptr || ui->messagePopup == nullptr) {
        engine::Log::Error("no message popup for: " + message);
        return;
    }
    ui->messagePopup->DisplayMessagePopup("", message);
}
