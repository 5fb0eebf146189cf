#pragma once
// Pattern pictures: a pattern text holds rows separated by "." and cells separated by ","
// ("1,0,0.0,1,0.0,0,1" is a 3x3 diagonal); "0" cells take color0, "1" cells color1, any other
// cell the neutral colour. Textures use point filtering, one pixel per cell, first row on top.

#include "engine/Color.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Texture;
struct Sprite;
} // namespace engine

struct PatternColor {
    engine::Color color0;
    engine::Color color1;
    engine::Color neutral;
};

struct TextureGenerator {
    using Grid = std::vector<std::vector<std::string>>;

    // As many rows as "."-separated parts, as many columns as the first row has cells.
    // Patterns are small squares; a text from outside with more rows or columns than this is
    // cut to this size (and logged), so it cannot make a picture the size of the memory.
    static constexpr std::size_t MAX_PATTERN_SIDE = 64;

    static Grid ParseGrid(const std::string& text);
    static std::shared_ptr<engine::Texture> GetTexture(const Grid& grid,
                                                       const PatternColor& colors);
    static std::shared_ptr<engine::Texture> GetTextureFromString(const std::string& text,
                                                                 const PatternColor& colors);
    // The whole texture, pivot at the centre.
    static std::shared_ptr<const engine::Sprite> GetSpriteFromString(const std::string& text,
                                                                     const PatternColor& colors);
};
