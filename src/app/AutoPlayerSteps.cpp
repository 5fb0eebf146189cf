/*
 * Parses a semicolon-separated script of taps, screenshots and a quit, then plays it against the
 * live node tree. Load replaces the script and rewinds it; Update performs at most one step per
 * call, once neither the loader nor the message popup has been seen for LOOK_SECONDS. The
 * screenshot hook is shared by all instances, whichever one runs the step.
 */
#include "app/AutoPlayerSteps.h"

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "shell/UIManager.h"
#include "shell/UtilityLoaderPanel.h"
#include "shell/UtilityMessagePanel.h"

namespace {

AutoPlayerSteps::Screenshot& ScreenshotHook() {
    static AutoPlayerSteps::Screenshot hook;
    return hook;
}

// The first shown, interactable button of this name, in tree order.
engine::Button* FindButton(engine::Node* node, const std::string& name) {
    // A hidden node rules out its whole subtree.
    if (node == nullptr || !node->ActiveInHierarchy()) {
        return nullptr;
    }
    if (node->Name() == name) {
        // A match that is disabled or has no button does not end the search; its children and
        // later siblings are still tried.
        if (auto* button = node->GetComponent<engine::Button>();
            button && button->IsInteractable()) {
            return button;
        }
    }
    for (int i = 0; i < node->ChildCount(); ++i) {
        if (engine::Button* found = FindButton(node->GetChild(i), name)) {
            return found;
        }
    }
    return nullptr;
}

bool Shown(const engine::Component* component) {
    return component != nullptr && component->GetNode()->ActiveInHierarchy();
}

} // namespace

void AutoPlayerSteps::SetScreenshot(Screenshot screenshot) {
    ScreenshotHook() = std::move(screenshot);
}

bool AutoPlayerSteps::Load(const std::string& text) {
    std::vector<std::pair<std::string, std::string>> steps;
    std::size_t start = 0;
    while (start <= text.size()) {
        // The last step has no semicolon, so the end is clamped to the size: "tap:Play;quit" gives
        // ends 8 and 13, and start 14 ends the loop.
        const std::size_t end = std::min(text.find(';', start), text.size());
        const std::string step = text.substr(start, end - start);
        start = end + 1;
        if (step.empty()) {
            continue;
        }
        // Only the first colon splits, so "tap:a:b" has the value "a:b".
        const std::size_t colon = step.find(':');
        const std::string kind = step.substr(0, colon);
        const std::string value = colon == std::string::npos ? "" : step.substr(colon + 1);
        if (!((kind == "tap" || kind == "shot") && !value.empty()) && step != "quit") {
            // One bad step rejects the whole text and leaves the previous script and its position
            // untouched.
            return false;
        }
        steps.emplace_back(kind, value);
    }
    steps_ = std::move(steps);
    next_ = 0;
    since_ = -1;
    return true;
}

void AutoPlayerSteps::Update(double now, const std::function<void(const std::string&)>& say) {
    if (next_ >= steps_.size()) {
        return;
    }
    UIManager* ui = UIManager::Instance;
    if (ui == nullptr || Shown(ui->loaderPanel) || Shown(ui->messagePopup)) {
        // The wait starts afresh once the screen is free again.
        since_ = -1;
        return;
    }
    if (since_ < 0) {
        since_ = now;
    }
    if (now - since_ < LOOK_SECONDS) {
        return;
    }
    const auto& [kind, value] = steps_[next_];
    if (kind == "tap") {
        engine::Button* button = FindButton(engine::Engine::Instance().Root(), value);
        if (button == nullptr) {
            // since_ is kept, so the tap comes on the first update that finds the button; there is
            // no timeout.
            return; // not shown yet
        }
        say("step tap " + value);
        button->Click();
    } else if (kind == "shot") {
        // An unset hook counts as a failed shot, and the script still moves on.
        const bool taken = ScreenshotHook() && ScreenshotHook()(value);
        say(std::string("step shot ") + (taken ? "" : "failed ") + value);
    } else {
        say("step quit");
        engine::Engine::Instance().Quit();
    }
    ++next_;
    since_ = -1;
}
