#pragma once
// A font of fixed metrics for tests: every character is half the font size wide and a line
// is the font size high, so layout arithmetic can be checked by hand.

#include "render/Painter.h"

#include <string>
#include <vector>

class FakeMeasurer : public render::Painter {
public:
    float TextWidth(const render::FontStyle& font, std::string_view utf8) override {
        std::size_t characters = 0;
        for (const unsigned char c : utf8) {
            characters += (c & 0xC0) != 0x80 ? 1 : 0;
        }
        return static_cast<float>(characters) * static_cast<float>(font.size) / 2;
    }
    float LineHeight(const render::FontStyle& font) override {
        return static_cast<float>(font.size);
    }
    void FillRect(const render::CanvasRect&, const engine::Color&) override { ++fills; }
    void FillRoundedRect(const render::CanvasRect&, float, const engine::Color&) override {}
    void DrawImage(const engine::Texture&, const engine::Rect&, const render::CanvasRect&,
                   const engine::Color&, float angle) override {
        ++images;
        angles.push_back(angle);
    }
    void DrawImageRadial(const engine::Texture&, const engine::Rect&, const render::CanvasRect&,
                         const engine::Color&, float) override {}
    void DrawText(const render::FontStyle&, std::string_view utf8, float, float,
                  const engine::Color&) override {
        texts.emplace_back(utf8);
    }
    void PushClip(const render::CanvasRect&) override {}
    void PopClip() override {}

    int fills = 0;
    int images = 0;
    std::vector<float> angles; // of every image drawn, in degrees
    std::vector<std::string> texts;
};
