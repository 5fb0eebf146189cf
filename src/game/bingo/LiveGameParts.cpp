#include "game/bingo/LiveGameParts.h"

#include "engine/Image.h"

#include <cstdio>
#include <ctime>

namespace LiveGameParts {

std::string TimeText(Clock::time_point at) {
    const std::time_t seconds = Clock::to_time_t(at);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(at.time_since_epoch()).count() % 1000;
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                  static_cast<int>(millis));
    return text;
}

std::string SecondsSince(Clock::time_point since) {
    return std::to_string(std::chrono::duration<double>(Clock::now() - since).count());
}

std::string TwoDigits(std::int32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

void SetIndicator(engine::Image* image, bool on) {
    if (image != nullptr) {
        image->SetColor(on ? INDICATOR_ON : INDICATOR_OFF);
    }
}

std::string RefusalMessage(const nlohmann::json& args) {
    const BroadcastData data(args);
    std::string message;
    if (data && data->is_object() && data->contains("message") && (*data)["message"].is_string()) {
        message = (*data)["message"].get<std::string>();
    } else if (data && data->is_string()) {
        message = data->get<std::string>();
    }
    return message.empty() ? REFUSED_NAMESPACE_MESSAGE : message;
}

void DestroyChildren(std::initializer_list<engine::Node*> containers) {
    for (engine::Node* container : containers) {
        if (container == nullptr) {
            continue;
        }
        std::vector<engine::Node*> children;
        for (int i = 0; i < container->ChildCount(); ++i) {
            children.push_back(container->GetChild(i));
        }
        for (engine::Node* child : children) {
            engine::Destroy(child);
        }
    }
}

} // namespace LiveGameParts
