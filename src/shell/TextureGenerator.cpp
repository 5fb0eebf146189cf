/*
 * Turns a pattern text into a small picture. ParseGrid splits the text into a rectangular grid of
 * cell strings, GetTexture paints one pixel per cell, and the FromString methods chain these
 * steps, the last one wrapping the texture in a sprite. The cells stay strings until they are
 * painted, so unknown content needs no error handling and simply becomes neutral.
 */
#include "shell/TextureGenerator.h"

#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Keeps empty parts: "1,,0" gives "1", "" and "0". There is at least one part even for an empty
// text, which is why ParseGrid may call front() on the result.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        // When no separator is left, `end - start` is a huge count, and substr limits it to the
        // rest of the text.
        parts.push_back(text.substr(start, end - start));
        if (end == std::string::npos) {
            return parts;
        }
        start = end + 1;
    }
}

engine::Rgba8 ToPixel(const engine::Color& color) {
    auto byte = [](float v) {
        // Clamped before the conversion, since a value outside 0 to 1 would not fit the byte. 0.5
        // gives 127.5, which rounds to 128.
        return static_cast<std::uint8_t>(std::lround(engine::Clamp01(v) * 255.0f));
    };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

} // namespace

TextureGenerator::Grid TextureGenerator::ParseGrid(const std::string& text) {
    std::vector<std::string> rows = Split(text, '.');
    // The first row alone sets the width for the whole grid.
    std::size_t columns = Split(rows.front(), ',').size();
    if (rows.size() > MAX_PATTERN_SIDE || columns > MAX_PATTERN_SIDE) {
        // Logged before the cut, so the message shows the size that was asked for.
        engine::Log::Warning("TextureGenerator: a pattern of " + std::to_string(rows.size()) + "x" +
                             std::to_string(columns) + " cells is cut to at most " +
                             std::to_string(MAX_PATTERN_SIDE) + " a side");
        // The min is needed because either side alone can bring us here: with 3 rows of 100 cells,
        // the 3 rows must stay 3.
        rows.resize(std::min(rows.size(), MAX_PATTERN_SIDE));
        columns = std::min(columns, MAX_PATTERN_SIDE);
    }
    // Cells start as empty strings, which GetTexture paints neutral. "1,0.1" gives two columns,
    // and the second row becomes "1" and "".
    Grid grid(rows.size(), std::vector<std::string>(columns));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::vector<std::string> cells = Split(rows[i], ',');
        // A row longer than the first is cut; a shorter one leaves neutral cells.
        for (std::size_t j = 0; j < cells.size() && j < columns; ++j) {
            grid[i][j] = cells[j];
        }
    }
    return grid;
}

std::shared_ptr<engine::Texture> TextureGenerator::GetTexture(const Grid& grid,
                                                              const PatternColor& colors) {
    const int height = static_cast<int>(grid.size());
    // An empty grid has no first row to ask, so it gives a texture of 0 by 0.
    const int width = height > 0 ? static_cast<int>(grid.front().size()) : 0;
    auto texture = std::make_shared<engine::Texture>(width, height);
    texture->SetFilter(engine::FilterMode::Point);
    const engine::Rgba8 zero = ToPixel(colors.color0);
    const engine::Rgba8 one = ToPixel(colors.color1);
    const engine::Rgba8 neutral = ToPixel(colors.neutral);
    // Row i is the i-th row from the top. (Counted from the bottom, as in y-up picture space,
    // that is y = height - 1 - i; this texture stores its rows from the top.)
    for (int i = 0; i < height; ++i) {
        const auto& row = grid[static_cast<std::size_t>(i)];
        // A grid can also come straight from a caller, so a row shorter than the first is allowed
        // for; its missing pixels are not set here.
        for (int j = 0; j < width && j < static_cast<int>(row.size()); ++j) {
            const std::string& cell = row[static_cast<std::size_t>(j)];
            // The comparison is exact: " 1" or "01" counts as neutral.
            texture->SetPixel(j, i, cell == "0" ? zero : cell == "1" ? one : neutral);
        }
    }
    return texture;
}

std::shared_ptr<engine::Texture>
TextureGenerator::GetTextureFromString(const std::string& text, const PatternColor& colors) {
    return GetTexture(ParseGrid(text), colors);
}

std::shared_ptr<const engine::Sprite>
TextureGenerator::GetSpriteFromString(const std::string& text, const PatternColor& colors) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = "pattern " + text;
    sprite->texture = GetTextureFromString(text, colors);
    // Read from the finished texture, so the rectangle fits even when ParseGrid has cut the
    // pattern.
    sprite->rect = engine::Rect{0, 0, static_cast<float>(sprite->texture->Width()),
                                static_cast<float>(sprite->texture->Height())};
    sprite->pivot = {0.5f, 0.5f};
    return sprite;
}
