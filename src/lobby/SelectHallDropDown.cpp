/*
 * Fills a dropdown with hall names and logs the chosen one. The kept copy of the list turns the
 * dropdown's index back into a name, so both must hold the same names in the same order.
 */
#include "lobby/SelectHallDropDown.h"

#include "engine/Dropdown.h"
#include "engine/Log.h"
#include "engine/Wiring.h"
#include "shell/MyExtension.h"

void SelectHallDropDown::Awake() {
    engine::RequireWired(*this, {{"tmpLabel", tmpLabel}, {"dropHall", dropHall}});
}

void SelectHallDropDown::SetDataAndOpen(const std::vector<std::string>& hallsList) {
    dropHall->ClearOptions();
    dropHall->AddOptions(hallsList);
    hallList = hallsList;
    MyExtension::Open(this);
}

void SelectHallDropDown::OnHallSelected(int index) {
    // With three halls, 0 to 2 pass and 3 is refused; with an empty list every index is.
    if (index < 0 || static_cast<std::size_t>(index) >= hallList.size()) {
        engine::Log::Warning("SelectHallDropDown: no hall at index " + std::to_string(index));
        return;
    }
    engine::Log::Info("Player Selected Hall: " + hallList[static_cast<std::size_t>(index)]);
}
