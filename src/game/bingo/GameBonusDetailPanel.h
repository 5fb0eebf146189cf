#pragma once
// The bonus offers of a bingo game, one sentence a row with separators between rows only;
// the sentences come with the game history, the panel requests nothing.

#include "engine/Behaviour.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Label;
class Node;
} // namespace engine

class PrefabGameBonusData;

class GameBonusDetailPanel : public engine::Behaviour {
public:
    using RowTemplate = std::function<PrefabGameBonusData*(engine::Node* parent)>;

    engine::Label* txtNoRecordFound = nullptr;
    RowTemplate prefabGameBonusData;
    engine::Node* transformContainer = nullptr;

    void OpenPanel(const std::vector<std::string>& bonusStringList);
    void OnCloseButtonTap();
    void Reset();

protected:
    void Awake() override;
};
