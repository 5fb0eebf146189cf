#pragma once
// The pictures of the client, drawn by our own code: balls in the five colours
// (and a colour-blind-safe set with a pattern per colour), ticket markers, five backgrounds,
// emojis, icons (dollar, chip, host), the logo's glow, buttons, panels, fields, the progress
// bar and the loader ring. Each is a sprite with a name; rich text finds icons by that name
// ("icon-dollar"). The small icons and shapes are drawn when the set is made; backgrounds,
// balls and emojis when first shown (their textures are deferred), so start-up paints none.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
struct Sprite;
}

class Pictures {
public:
    enum class BallColor { Blue, Red, White, Green, Other };
    static constexpr int EMOJI_COUNT = 24;

    // The set of the running client, made on first use.
    static Pictures& Get();

    // The sprite of that name, or null.
    std::shared_ptr<const engine::Sprite> Find(std::string_view name) const;
    const std::shared_ptr<const engine::Sprite>& Ball(BallColor color,
                                                      bool colorBlindSafe = false) const;
    // "blue", "red", "white", "green"; any other word gives the purple ball.
    static BallColor BallColorOf(std::string_view word);
    const std::shared_ptr<const engine::Sprite>& Background(int id) const; // 1..5
    const std::vector<std::shared_ptr<const engine::Sprite>>& Emojis() const { return emojis_; }
    // Every picture by name, for the gallery.
    const std::map<std::string, std::shared_ptr<const engine::Sprite>, std::less<>>& All() const {
        return byName_;
    }

    // Shorthands for the design.
    std::shared_ptr<const engine::Sprite> operator[](std::string_view name) const {
        return Find(name);
    }

private:
    Pictures();
    void Add(const std::string& name, std::shared_ptr<const engine::Sprite> sprite);

    std::map<std::string, std::shared_ptr<const engine::Sprite>, std::less<>> byName_;
    std::vector<std::shared_ptr<const engine::Sprite>> balls_;
    std::vector<std::shared_ptr<const engine::Sprite>> safeBalls_;
    std::vector<std::shared_ptr<const engine::Sprite>> backgrounds_;
    std::vector<std::shared_ptr<const engine::Sprite>> emojis_;
};
