#pragma once
// The score card at the end of a game: the winners in the server's order with their winning
// type and amount. The rows stay until the next card is set.

#include "engine/Behaviour.h"

#include <functional>
#include <vector>

namespace engine {
class ContentSizeFitter;
class Node;
} // namespace engine

class PrefabScoreCardPlayerData;
struct WinnerPlayerData;

class GameScoreCardPanel : public engine::Behaviour {
public:
    using RowTemplate = std::function<PrefabScoreCardPlayerData*(engine::Node* parent)>;
    static constexpr double REFRESH_DELAY_SECONDS = 0.3;

    engine::Node* transformContainer = nullptr;
    engine::ContentSizeFitter* contentSizeFitter = nullptr;
    RowTemplate prefabScoreCardPlayerData;

    void SetDataAndOpenPanel(const std::vector<WinnerPlayerData>& winnerPlayerList);
    void OnCloseButtonTap();
    void Reset();
    void RefreshContentSizeFitter();

protected:
    void Awake() override;

private:
    engine::Routine RefreshAfterOpening();
};
