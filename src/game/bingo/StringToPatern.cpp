/*
 * Moves a list of strings along a row of images, one place per step, in an endless routine begun
 * by Start. RotatePattern shifts before its first draw, so the second string is the first to lead.
 */
#include "game/bingo/StringToPatern.h"

#include "engine/Image.h"
#include "engine/Wiring.h"

#include <algorithm>

void StringToPatern::Awake() {
    engine::RequireWired(*this, {{"str", str.empty() ? nullptr : this},
                                 {"sprites", sprites.size() < str.size() ? nullptr : this}});
}

void StringToPatern::Start() {
    StartRoutine(RotatePattern());
}

engine::Routine StringToPatern::RotatePattern() {
    ShiftStringArray();
    Test();
    while (true) {
        co_await engine::WaitForSeconds(ROTATE_SECONDS);
        ShiftStringArray();
        Test();
    }
}

void StringToPatern::ShiftStringArray() {
    if (!str.empty()) {
        // A, B, C becomes B, C, A; an empty list has no begin() + 1 to rotate around.
        std::rotate(str.begin(), str.begin() + 1, str.end());
    }
}

void StringToPatern::Test() {
    for (std::size_t i = 0; i < str.size() && i < sprites.size(); ++i) {
        sprites[i]->SetSprite(GetSpriteFromString(str[i]));
    }
}

std::shared_ptr<const engine::Sprite> StringToPatern::GetSpriteFromString(const std::string& text) {
    // The reference fills the cache entry in place, so later steps reuse the picture.
    auto& picture = pictures_[text];
    if (!picture) {
        picture = TextureGenerator::GetSpriteFromString(text, colors);
    }
    return picture;
}
