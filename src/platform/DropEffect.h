#pragma once
// The winning effect: copies of a picture thrown up from the bottom centre of the node's
// rectangle, falling back under gravity while they spin and fade out within the duration.
// State and simulation only; the renderer draws the live copies above the panels.

#include "engine/Behaviour.h"
#include "engine/Math.h"

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace engine {
struct Sprite;
}

class DropEffect : public engine::Behaviour {
public:
    // Layout units per second of a throw at start speed 1, and per second squared of fall.
    static constexpr float BASE_THROW_SPEED = 1500;
    static constexpr float GRAVITY = 1800;

    struct Copy {
        engine::Vec2 position; // relative to the bottom centre of the node
        engine::Vec2 velocity;
        float angle = 0; // degrees
        float spin = 0;  // degrees per second
        float size = 64; // layout units
        float alpha = 1;
    };

    // Starts a new throw, replacing one that is running.
    void Launch(std::shared_ptr<const engine::Sprite> model, int copies, float startSpeed,
                double duration);
    void StopEffect();

    bool Running() const { return running_; }
    const std::vector<Copy>& Copies() const { return copies_; }
    const std::shared_ptr<const engine::Sprite>& Model() const { return model_; }
    double Elapsed() const { return elapsed_; }
    double Duration() const { return duration_; }

    // A fixed seed for reproducible throws (tests, screenshots).
    void SetSeed(std::uint32_t seed) { random_.seed(seed); }

protected:
    void Update() override;

private:
    std::shared_ptr<const engine::Sprite> model_;
    std::vector<Copy> copies_;
    bool running_ = false;
    double elapsed_ = 0;
    double duration_ = 0;
    std::mt19937 random_{std::random_device{}()};
};
