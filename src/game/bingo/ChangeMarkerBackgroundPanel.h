#pragma once
// The theme panel of a live game: a markers tab and a backgrounds tab, each a grid of
// choices. A choice is announced with its id and closes the panel; nothing is stored or sent.
// The panel always opens on the markers tab. The chosen tab is the one whose button cannot be
// pressed and whose caption is yellow.

#include "engine/Behaviour.h"
#include "engine/Event.h"

#include <cstdint>

namespace engine {
class Button;
class Node;
} // namespace engine

class ChangeMarkerBackgroundPanel : public engine::Behaviour {
public:
    engine::Event<std::int32_t> eventBackgroundChanged;
    engine::Event<std::int32_t> eventMarkerChanged;
    engine::Button* btnMarker = nullptr;
    engine::Button* btnBackground = nullptr;
    engine::Node* gameObjectMarkerContainer = nullptr;
    engine::Node* gameObjectBackgroundContainer = nullptr;

    void OnMarkerButtonTap();
    void OnBackgroundButtonTap();
    void ResetPanelsAndButtons();
    void ChangeGameMarker(std::int32_t markerId);
    void ChangeGameBackground(std::int32_t backgroundId);
    void ClosePanel();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void SelectTab(engine::Button* tab, engine::Node* grid);
};
