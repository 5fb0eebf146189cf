#pragma once
// A stand-alone chooser of hall names. Nothing in the lobby opens it yet; choosing a hall only
// writes a diagnostic line.

#include "engine/Behaviour.h"

#include <string>
#include <vector>

namespace engine {
class Dropdown;
class Label;
} // namespace engine

class SelectHallDropDown : public engine::Behaviour {
public:
    engine::Label* tmpLabel = nullptr;
    engine::Dropdown* dropHall = nullptr;
    std::vector<std::string> hallList;

    // Replaces the options with these names, in this order, keeps them and opens the chooser.
    void SetDataAndOpen(const std::vector<std::string>& hallsList);
    // The dropdown's change handler; an index outside the kept list changes nothing.
    void OnHallSelected(int index);

protected:
    void Awake() override;
};
