#pragma once
// One bonus sentence of the bonus panel, dollar signs drawn as the dollar icon, with an
// optional separator line under it.

#include "engine/Behaviour.h"

#include <string>

namespace engine {
class Image;
class Label;
} // namespace engine

class PrefabGameBonusData : public engine::Behaviour {
public:
    static constexpr const char* DOLLAR_ICON_TAG = "<sprite name=\"icon-dollar\">";

    engine::Label* txtBonusMessage = nullptr;
    engine::Image* imgPartitionLine = nullptr;

    void SetData(const std::string& bonusMessage, bool showPartitionLine);

protected:
    void Awake() override;
};
