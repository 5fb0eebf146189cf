#pragma once
// The one loader: a turning icon with an optional line of text. The icon turns by `rotation`
// times the frame duration, so it turns at the same speed at any frame rate.

#include "engine/Behaviour.h"
#include "engine/Math.h"

#include <string>

namespace engine {
class Label;
class Node;
} // namespace engine

class UtilityLoaderPanel : public engine::Behaviour {
public:
    engine::Label* txtLoadingMessage = nullptr;
    engine::Node* transformRotationIcon = nullptr;
    // Degrees per second about each axis; a full clockwise turn per second by default.
    engine::Vec3 rotation{0, 0, -360};

    // Sets the text and opens the loader when hidden; when visible, only the text changes.
    void ShowLoader(const std::string& loadingMessage);
    void HideLoader();

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void Turn();
};
