#pragma once
// A fresh engine per test with a hand-driven clock: Frame() advances real time and ticks by
// the same fixed duration, so timed behaviour is exact and fast.

#include "engine/Behaviour.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Node.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace enginetest {

constexpr double FRAME = 1.0 / 60;

class EngineTest : public ::testing::Test {
protected:
    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            clock->Advance(FRAME);
            engine.Tick(FRAME);
        }
    }
    engine::Node* Root() { return engine.Root(); }

    // Declared before the engine: the engine's teardown hooks may still write to it.
    std::vector<std::string> journal;
    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
    engine::Engine engine{clock};
};

// Writes "<tag>.<Hook>" to a shared journal for each hook, and runs an optional action in it.
class Recorder : public engine::Behaviour {
public:
    Recorder(std::string tag, std::vector<std::string>& journal)
        : tag_(std::move(tag)), journal_(journal) {}

    std::function<void()> onAwake, onEnable, onStart, onUpdate, onLateUpdate, onDisable, onDestroy;

protected:
    void Awake() override { Note("Awake", onAwake); }
    void OnEnable() override { Note("OnEnable", onEnable); }
    void Start() override { Note("Start", onStart); }
    void Update() override { Note("Update", onUpdate); }
    void LateUpdate() override { Note("LateUpdate", onLateUpdate); }
    void OnDisable() override { Note("OnDisable", onDisable); }
    void OnDestroy() override { Note("OnDestroy", onDestroy); }

private:
    void Note(const char* hook, const std::function<void()>& action) {
        journal_.push_back(tag_ + "." + hook);
        if (action) {
            action();
        }
    }

    std::string tag_;
    std::vector<std::string>& journal_;
};

// A behaviour that only hosts routines and delayed calls.
class Host : public engine::Behaviour {};

// Sets a flag when freed, to see when memory goes.
class FreeWatch : public engine::Behaviour {
public:
    explicit FreeWatch(bool& freed) : freed_(freed) {}
    ~FreeWatch() override { freed_ = true; }

private:
    bool& freed_;
};

} // namespace enginetest
