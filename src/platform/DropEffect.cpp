/*
 * Simulates a burst of picture copies. Launch draws a random velocity, spin and size for each
 * copy, and Update then moves, turns and fades them all until the duration is over, when
 * StopEffect removes them.
 */
#include "platform/DropEffect.h"

#include "engine/Time.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

void DropEffect::Launch(std::shared_ptr<const engine::Sprite> model, int copies, float startSpeed,
                        double duration) {
    model_ = std::move(model);
    copies_.clear();
    elapsed_ = 0;
    duration_ = std::max(0.0, duration);
    // A zero duration or no copies leaves the effect stopped, so Update does not divide by zero.
    running_ = copies > 0 && duration_ > 0;
    if (!running_) {
        return;
    }
    // Thrown upwards in a fan of +-35 degrees, at 60..100 % of the throw speed.
    std::uniform_real_distribution<float> direction(-35.0f, 35.0f);
    std::uniform_real_distribution<float> strength(0.6f, 1.0f);
    std::uniform_real_distribution<float> spin(-360.0f, 360.0f);
    std::uniform_real_distribution<float> size(40.0f, 88.0f);
    copies_.reserve(static_cast<std::size_t>(copies));
    for (int i = 0; i < copies; ++i) {
        // The angle is measured from straight up, so sine gives the sideways part. At start speed
        // 1, strength 0.8 and 30 degrees, the velocity is about (600, 1039).
        const float radians = direction(random_) * std::numbers::pi_v<float> / 180.0f;
        const float speed = BASE_THROW_SPEED * startSpeed * strength(random_);
        Copy copy;
        copy.velocity = {speed * std::sin(radians), speed * std::cos(radians)};
        copy.angle = 0;
        // The order of the random draws matters: changing it changes the throw a fixed seed
        // produces.
        copy.spin = spin(random_);
        copy.size = size(random_);
        copies_.push_back(copy);
    }
}

void DropEffect::StopEffect() {
    running_ = false;
    copies_.clear();
}

void DropEffect::Update() {
    if (!running_) {
        return;
    }
    const auto dt = static_cast<float>(engine::Time::DeltaTime());
    elapsed_ += dt;
    if (elapsed_ >= duration_) {
        StopEffect();
        return;
    }
    const auto alpha = static_cast<float>(1.0 - elapsed_ / duration_);
    for (Copy& copy : copies_) {
        // Velocity changes before position.
        copy.velocity.y -= GRAVITY * dt;
        copy.position = copy.position + copy.velocity * dt;
        copy.angle = std::fmod(copy.angle + copy.spin * dt, 360.0f);
        copy.alpha = alpha;
    }
}
