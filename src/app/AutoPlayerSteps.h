#pragma once
// The scripted part of the automatic player, for end-to-end runs that go past the lobby. Once
// the lobby is shown it runs the steps of BINGO_AUTOPLAY_STEPS, separated by ";", one after
// the other, each after a short look at the screen:
//
//     tap:NAME     taps the shown, interactable button of that scene name (waits for it)
//     shot:FILE    writes a PNG of the screen to FILE
//     quit         ends the program
//
// Nothing runs under the loader or a popup. Each step is said ("step tap NAME").

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class AutoPlayerSteps {
public:
    static constexpr const char* STEPS_VARIABLE = "BINGO_AUTOPLAY_STEPS";
    static constexpr double LOOK_SECONDS = 0.8;

    using Screenshot = std::function<bool(const std::filesystem::path& file)>;
    // The program's screenshot; without one a shot step says it could not be taken.
    static void SetScreenshot(Screenshot screenshot);

    // False (and nothing loaded) when a step is not one of the three kinds.
    bool Load(const std::string& text);
    bool Empty() const { return steps_.empty(); }
    // Runs the next step once it is due.
    void Update(double now, const std::function<void(const std::string&)>& say);

private:
    std::vector<std::pair<std::string, std::string>> steps_;
    std::size_t next_ = 0;
    double since_ = -1;
};
