#pragma once
// The server picker, a developer screen shown before the main scene: one of four server
// choices (0 a typed address, 1 production, 2 staging, 3 development) and the address it
// stands for. Submitting stores the choice and the address and hands over to the main scene.

#include "engine/Behaviour.h"

#include <functional>

namespace engine {
class Dropdown;
class InputField;
class Label;
} // namespace engine

class CustomURLScene : public engine::Behaviour {
public:
    static constexpr const char* SERVER_INDEX = "SERVER_INDEX";
    static constexpr const char* CUSTOM_URL = "CUSTOM_URL";
    static constexpr const char* DROPDOWN_CUSTOM_URL = "DROPDOWN_CUSTOM_URL";

    engine::Dropdown* dropdownServerList = nullptr;
    engine::InputField* inptSocketURL = nullptr;
    engine::Label* txtEgUrl = nullptr;
    // Builds the main scene in place of the picker; the application sets it.
    std::function<void()> loadMainScene;

    // The dropdown's change handler.
    void DropdownValueChange(int index);
    // The submit button.
    void SumbitButtonTap();

protected:
    void Awake() override;
    void Start() override;
};
