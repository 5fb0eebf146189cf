#pragma once
// A row of winning-pattern pictures that keeps moving: every 0.3 seconds the texts rotate
// left by one place and each holder shows the picture of the text at its place. Pictures are
// made once per text and kept for the component's life.

#include "engine/Behaviour.h"
#include "shell/TextureGenerator.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Image;
struct Sprite;
} // namespace engine

class StringToPatern : public engine::Behaviour {
public:
    static constexpr double ROTATE_SECONDS = 0.3;

    // Rows separated by ".", cells by ",".
    std::vector<std::string> str;
    // Holder i shows pattern i; at least as many holders as texts.
    std::vector<engine::Image*> sprites;
    PatternColor colors;

    engine::Routine RotatePattern();
    void ShiftStringArray();
    void Test();
    std::shared_ptr<const engine::Sprite> GetSpriteFromString(const std::string& text);

protected:
    void Awake() override;
    void Start() override;

private:
    std::map<std::string, std::shared_ptr<const engine::Sprite>> pictures_;
};
