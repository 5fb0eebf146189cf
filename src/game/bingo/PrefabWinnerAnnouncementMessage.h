#pragma once
// One line of the winner announcements; the server's text may carry rich-text tags.

#include "engine/Behaviour.h"

#include <string>

namespace engine {
class Label;
}

class PrefabWinnerAnnouncementMessage : public engine::Behaviour {
public:
    engine::Label* txtMessage = nullptr;

    void SetData(const std::string& message);

protected:
    void Awake() override;
};
