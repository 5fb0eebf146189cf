/*
 * Paints the client's sprites in code and keeps them for lookup by name. The painters lay shapes
 * on a PixelCanvas from back to front, and the Pictures constructor uses them in two ways:
 * MakeSprite turns a finished canvas into a texture at once, while MakeDeferredSprite stores a
 * closure that paints later. Each sprite enters byName_ through Add; balls, backgrounds and emojis
 * also go into vectors read by index, so the order of the constructor's tables matters to callers.
 */
#include "scene/Pictures.h"

#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "scene/PixelCanvas.h"
#include "scene/Theme.h"

#include <array>
#include <cmath>
#include <functional>
#include <random>

namespace {

using engine::Color;

// The casts keep the low eight bits, so arguments must lie in 0 to 255: 300 would wrap to 44.
Color Rgb(int r, int g, int b, int a = 255) {
    return Color::FromBytes(static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                            static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(a));
}

// The factor is the share of brightness kept, so a smaller f is darker: a channel of 0.8 with f =
// 0.55 becomes 0.44.
Color Darker(const Color& c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}
// Here f is the share of the way to white, the opposite sense to Darker: a channel of 0.4 with f =
// 0.25 becomes 0.4 + 0.6 * 0.25 = 0.55.
Color Lighter(const Color& c, float f) {
    return {c.r + (1 - c.r) * f, c.g + (1 - c.g) * f, c.b + (1 - c.b) * f, c.a};
}

// The pixels are copied into the texture before this returns, so the canvas may be dropped or
// painted further without changing the sprite. Where callers pass a border, its values are no
// smaller than the corner radius, such as 30 for the panel's radius of 24; keep the two in step.
std::shared_ptr<const engine::Sprite> MakeSprite(const std::string& name, const PixelCanvas& canvas,
                                                 engine::Padding border = {}) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = name;
    sprite->texture = canvas.ToTexture();
    sprite->border = border;
    return sprite;
}

// A picture painted when it is first drawn: the large ones (backgrounds, balls, emojis) are
// mostly never shown in a run, and none is needed before the first frame.
std::shared_ptr<const engine::Sprite> MakeDeferredSprite(const std::string& name, int width,
                                                         int height,
                                                         std::function<PixelCanvas()> draw) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = name;
    // The size is given before a canvas exists, so it must equal that of the canvas draw returns.
    // The painter outlives this call and must own what it uses: captures go by value, not by
    // reference to a local.
    sprite->texture = std::make_shared<engine::Texture>(engine::Texture::Deferred(
        width, height, [draw = std::move(draw)] { return draw().ToBytes(); }));
    return sprite;
}

// A ball: a lit disc with a darker rim, a soft highlight and a white inner circle for the
// number. The safe set adds a pattern of its own to each colour's rim.
constexpr int BALL_SIDE = 128;

// A negative pattern means a plain ball. The marks stay at radii of about 42 to 58, between the
// dim edge of the centre at 36 and the ball's own edge at 58, so they never cross the white
// circle.
PixelCanvas DrawBall(const Color& base, int pattern) {
    constexpr float S = BALL_SIDE;
    PixelCanvas c(BALL_SIDE, BALL_SIDE);
    // Three pixels lower and two wider than the ball, so it shows five pixels below it (127
    // against 122) while the ball hides it at the top.
    c.Disc(S / 2, S / 2 + 3, S / 2 - 4, Rgb(0, 0, 0, 60)); // contact shadow
    c.ShadedDisc(S / 2, S / 2, S / 2 - 6, Lighter(base, 0.25f), Darker(base, 0.55f), S * 0.35f,
                 S * 0.3f);
    if (pattern >= 0) {
        // Pattern 2 belongs to the white ball, where light marks would hardly show.
        const Color mark = pattern == 2 ? Rgb(40, 40, 40, 200) : Rgb(255, 255, 255, 210);
        switch (pattern) {
        case 0: // dots round the rim
            for (int i = 0; i < 12; ++i) {
                // Angles run clockwise from the top, hence sine for x and minus cosine for y. The
                // step is 30 degrees: i = 3 gives a dot at about (114, 64), on the right.
                const float a = static_cast<float>(i) * 3.14159f / 6;
                c.Disc(S / 2 + std::sin(a) * 50, S / 2 - std::cos(a) * 50, 4.5f, mark);
            }
            break;
        case 1: // diagonal stripes on the rim
            for (int i = 0; i < 16; ++i) {
                const float a = static_cast<float>(i) * 3.14159f / 8;
                // Each stripe goes from radius 44 out to 56 while turning 0.25 radians, about 14
                // degrees, which gives it its slant.
                c.Line(S / 2 + std::sin(a) * 44, S / 2 - std::cos(a) * 44,
                       S / 2 + std::sin(a + 0.25f) * 56, S / 2 - std::cos(a + 0.25f) * 56, 4, mark);
            }
            break;
        case 2: // dashes
            for (int i = 0; i < 8; ++i) {
                // Arc takes degrees, unlike the loops above. Each dash sweeps 22 of its 45
                // degrees, and the round caps add about 3 more at either end.
                c.Arc(S / 2, S / 2, 50, 6, static_cast<float>(i) * 45, 22, mark);
            }
            break;
        case 3: // double ring
            c.Ring(S / 2, S / 2, 46, 3, mark);
            c.Ring(S / 2, S / 2, 54, 3, mark);
            break;
        default: // a thick band
            c.Ring(S / 2, S / 2, 50, 9, mark);
            break;
        }
    }
    c.Ellipse(S * 0.36f, S * 0.24f, 22, 12, Rgb(255, 255, 255, 90));
    c.Disc(S / 2, S / 2, 36, Rgb(0, 0, 0, 40));
    c.ShadedDisc(S / 2, S / 2, 34, Rgb(255, 255, 255), Rgb(226, 222, 238), S * 0.45f, S * 0.4f);
    return c;
}

// Half size: the gradients and glows are soft, and bilinear scaling keeps them so.
constexpr int BACKGROUND_WIDTH = 960;
constexpr int BACKGROUND_HEIGHT = 540;

// The seed fixes the layout, so one build paints a background the same way each time. Glows and
// rings draw from one generator in turn, so changing the number of glows also moves the rings.
PixelCanvas DrawBackground(const Color& top, const Color& bottom, const Color& glow,
                           std::uint32_t seed) {
    PixelCanvas c(BACKGROUND_WIDTH, BACKGROUND_HEIGHT);
    c.Fill(top, bottom);
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> x(0, 960), y(0, 540), r(30, 130), a(0.04f, 0.12f);
    for (int i = 0; i < 26; ++i) {
        c.Glow(x(random), y(random), r(random), glow.WithAlpha(a(random)));
    }
    for (int i = 0; i < 14; ++i) {
        c.Ring(x(random), y(random), r(random) * 0.4f, 1.5f, glow.WithAlpha(a(random)));
    }
    // The light under the top menu.
    c.Glow(480, -40, 420, glow.WithAlpha(0.45f));
    // This circle and the one above are centred off the canvas, so only part of each shows: the
    // light fades out by y = 380, and this shade reaches up to y = 80. Painted last, they tint the
    // random shapes as well.
    c.Glow(480, 540 + 60, 520, Rgb(0, 0, 0, 70));
    return c;
}

enum class Eyes { Dots, Happy, Wink, Hearts, Shades, Wide, Crosses, Closed, Stars, Angry };
enum class Mouth { Smile, Grin, Flat, O, Frown, Tongue, Kiss, Laugh, Teeth, Wavy };

// The constructor fills these by position, so the order of the fields matters and a new one
// belongs at the end.
struct EmojiLook {
    Eyes eyes;
    Mouth mouth;
    bool tears = false;
    bool blush = false;
    bool sweat = false;
    Color face = Rgb(255, 205, 60);
};

// Positions are fixed for the 128-pixel emoji, with the eyes 20 pixels either side of x = 64.
// There is no default case, so a new value draws nothing until it gets a case here; the same holds
// for DrawMouth.
void DrawEyes(PixelCanvas& c, Eyes eyes) {
    const Color ink = Rgb(74, 44, 20);
    const float ly = 50, lx = 44, rx = 84;
    switch (eyes) {
    case Eyes::Dots:
        c.Ellipse(lx, ly, 7, 10, ink);
        c.Ellipse(rx, ly, 7, 10, ink);
        break;
    case Eyes::Happy:
        // Degrees count clockwise from the top, so -70 with a sweep of 140 is the upper part of a
        // circle. Closed uses 110 to 250, the lower part.
        c.Arc(lx, ly + 6, 10, 5, -70, 140, ink);
        c.Arc(rx, ly + 6, 10, 5, -70, 140, ink);
        break;
    case Eyes::Wink:
        c.Ellipse(lx, ly, 7, 10, ink);
        c.Arc(rx, ly + 6, 10, 5, -70, 140, ink);
        break;
    case Eyes::Hearts:
        c.Heart(lx, ly, 17, Rgb(235, 40, 70));
        c.Heart(rx, ly, 17, Rgb(235, 40, 70));
        break;
    case Eyes::Shades:
        c.RoundedRect(26, 40, 34, 22, 9, Rgb(30, 30, 40), Rgb(10, 10, 20));
        c.RoundedRect(68, 40, 34, 22, 9, Rgb(30, 30, 40), Rgb(10, 10, 20));
        c.Line(58, 46, 70, 46, 4, Rgb(20, 20, 30));
        c.Line(32, 45, 42, 45, 3, Rgb(255, 255, 255, 120));
        break;
    case Eyes::Wide:
        c.Disc(lx, ly, 12, Rgb(255, 255, 255));
        c.Disc(rx, ly, 12, Rgb(255, 255, 255));
        c.Disc(lx, ly + 1, 6, ink);
        c.Disc(rx, ly + 1, 6, ink);
        break;
    case Eyes::Crosses:
        c.Line(lx - 8, ly - 8, lx + 8, ly + 8, 5, ink);
        c.Line(lx - 8, ly + 8, lx + 8, ly - 8, 5, ink);
        c.Line(rx - 8, ly - 8, rx + 8, ly + 8, 5, ink);
        c.Line(rx - 8, ly + 8, rx + 8, ly - 8, 5, ink);
        break;
    case Eyes::Closed:
        c.Arc(lx, ly - 4, 10, 5, 110, 140, ink);
        c.Arc(rx, ly - 4, 10, 5, 110, 140, ink);
        break;
    case Eyes::Stars:
        for (float x : {lx, rx}) {
            for (int i = 0; i < 5; ++i) {
                // Five rays 72 degrees apart, the first straight up. The disc painted after them
                // covers the point where they meet.
                const float a = static_cast<float>(i) * 6.2832f / 5;
                c.Line(x, ly, x + std::sin(a) * 12, ly - std::cos(a) * 12, 5, Rgb(255, 170, 0));
            }
            c.Disc(x, ly, 5, Rgb(255, 230, 120));
        }
        break;
    case Eyes::Angry:
        c.Ellipse(lx, ly + 3, 7, 8, ink);
        c.Ellipse(rx, ly + 3, 7, 8, ink);
        // Outer ends at y = 36 and inner ends at y = 44 make both brows slope down towards the
        // nose.
        c.Line(lx - 12, ly - 14, lx + 8, ly - 6, 5, ink);
        c.Line(rx + 12, ly - 14, rx - 8, ly - 6, 5, ink);
        break;
    }
}

void DrawMouth(PixelCanvas& c, Mouth mouth) {
    const Color ink = Rgb(74, 44, 20);
    const Color inside = Rgb(120, 30, 40);
    switch (mouth) {
    case Mouth::Smile:
        // From 115 to 245 degrees, centred on the bottom of the circle, so the corners turn up;
        // Frown uses -55 to 55 round the top.
        c.Arc(64, 70, 24, 6, 115, 130, ink);
        break;
    case Mouth::Grin:
        c.Ellipse(64, 86, 24, 14, inside);
        // The orange rectangle covers the upper half of the ellipse and leaves the lower half as
        // the open mouth. Its colour is fixed, not taken from the look, and the emoji table uses
        // Grin and Laugh with the default face only.
        c.RoundedRect(40, 72, 48, 14, 4, Rgb(250, 150, 50), Rgb(250, 150, 50));
        c.Ellipse(64, 93, 12, 5, Rgb(240, 90, 100));
        break;
    case Mouth::Flat:
        c.Line(46, 88, 82, 88, 6, ink);
        break;
    case Mouth::O:
        c.Ellipse(64, 90, 10, 13, inside);
        break;
    case Mouth::Frown:
        c.Arc(64, 104, 20, 6, -55, 110, ink);
        break;
    case Mouth::Tongue:
        c.Arc(64, 70, 24, 6, 115, 130, ink);
        c.Ellipse(72, 96, 9, 11, Rgb(240, 90, 110));
        break;
    case Mouth::Kiss:
        c.Arc(62, 84, 6, 5, 0, 180, ink);
        c.Arc(62, 96, 6, 5, 0, 180, ink);
        c.Heart(92, 84, 12, Rgb(235, 40, 70));
        break;
    case Mouth::Laugh:
        c.Ellipse(64, 84, 28, 18, inside);
        c.RoundedRect(38, 66, 52, 12, 4, Rgb(250, 150, 50), Rgb(250, 150, 50));
        // The teeth lie within the cover rectangle's rows (y = 70 to 78 against 66 to 78), so they
        // have to follow it.
        c.RoundedRect(44, 70, 40, 8, 3, Rgb(255, 255, 255), Rgb(255, 255, 255));
        c.Ellipse(64, 94, 14, 6, Rgb(240, 90, 100));
        break;
    case Mouth::Teeth:
        c.RoundedRect(42, 80, 44, 18, 8, Rgb(255, 255, 255), Rgb(230, 230, 230));
        c.Line(42, 89, 86, 89, 2, Rgb(150, 150, 150));
        c.RoundedRectOutline(42, 80, 44, 18, 8, 3, ink);
        break;
    case Mouth::Wavy:
        c.Arc(52, 96, 8, 5, -80, 160, ink);
        c.Arc(68, 88, 8, 5, 100, 160, ink);
        c.Arc(84, 96, 8, 5, -80, 160, ink);
        break;
    }
}

constexpr int EMOJI_SIDE = 128;

// Order decides what hides what: blush goes under the eyes and mouth, tears and sweat go over
// them.
PixelCanvas DrawEmoji(const EmojiLook& look) {
    PixelCanvas c(EMOJI_SIDE, EMOJI_SIDE);
    c.Disc(64, 67, 58, Rgb(0, 0, 0, 50));
    c.ShadedDisc(64, 64, 58, Lighter(look.face, 0.35f), Darker(look.face, 0.72f), 44, 34);
    c.Ellipse(46, 26, 18, 8, Rgb(255, 255, 255, 80));
    if (look.blush) {
        c.Ellipse(32, 74, 11, 7, Rgb(255, 110, 110, 140));
        c.Ellipse(96, 74, 11, 7, Rgb(255, 110, 110, 140));
    }
    DrawEyes(c, look.eyes);
    DrawMouth(c, look.mouth);
    if (look.tears) {
        c.Ellipse(26, 68, 8, 12, Rgb(90, 180, 255, 230));
        c.Ellipse(102, 68, 8, 12, Rgb(90, 180, 255, 230));
    }
    if (look.sweat) {
        c.Ellipse(100, 30, 7, 11, Rgb(110, 190, 255, 230));
    }
    return c;
}

} // namespace

// The static is built on the first call, and C++ makes other threads that arrive meanwhile wait.
// That first caller pays for painting every shape that is not deferred.
Pictures& Pictures::Get() {
    static Pictures pictures;
    return pictures;
}

// A repeated name replaces the earlier sprite in the map, while the vectors would still hold the
// old one. Each call in the constructor uses the sprite's own name as the key.
void Pictures::Add(const std::string& name, std::shared_ptr<const engine::Sprite> sprite) {
    byName_[name] = std::move(sprite);
}

// The map's std::less<> compares a string_view with its keys directly, so no temporary string is
// needed. The match is exact, including case.
std::shared_ptr<const engine::Sprite> Pictures::Find(std::string_view name) const {
    const auto found = byName_.find(name);
    return found != byName_.end() ? found->second : nullptr;
}

Pictures::BallColor Pictures::BallColorOf(std::string_view word) {
    if (word == "blue") {
        return BallColor::Blue;
    }
    if (word == "red") {
        return BallColor::Red;
    }
    if (word == "white") {
        return BallColor::White;
    }
    if (word == "green") {
        return BallColor::Green;
    }
    return BallColor::Other;
}

const std::shared_ptr<const engine::Sprite>& Pictures::Ball(BallColor color,
                                                            bool colorBlindSafe) const {
    // The enum value is the index, so the constructor's ballColors table must keep the order Blue,
    // Red, White, Green, Other. No range check is made here.
    const auto index = static_cast<std::size_t>(color);
    return colorBlindSafe ? safeBalls_[index] : balls_[index];
}

const std::shared_ptr<const engine::Sprite>& Pictures::Background(int id) const {
    // Ids start at 1 and the vector at 0, so id 3 gives index 2. An id outside 1 to 5 falls back
    // to the first background; the 5 must follow the size of the constructor's table.
    const int index = id >= 1 && id <= 5 ? id - 1 : 0;
    return backgrounds_[static_cast<std::size_t>(index)];
}

// The vectors are filled here and not changed afterwards, which keeps the references from Ball,
// Background and Emojis valid while the object lives.
Pictures::Pictures() {
    const std::array<std::pair<const char*, Color>, 5> ballColors{{
        {"blue", Theme::BALL_BLUE},
        {"red", Theme::BALL_RED},
        {"white", Theme::BALL_WHITE},
        {"green", Theme::BALL_GREEN},
        {"other", Theme::BALL_OTHER},
    }};
    for (std::size_t i = 0; i < ballColors.size(); ++i) {
        const auto& [name, color] = ballColors[i];
        // Copied into the painters: a structured binding cannot be captured by every compiler
        // we build with.
        const Color ballColor = color;
        balls_.push_back(MakeDeferredSprite(std::string("ball-") + name, BALL_SIDE, BALL_SIDE,
                                            [ballColor] { return DrawBall(ballColor, -1); }));
        // The row index doubles as DrawBall's pattern: blue gets dots, red stripes, white dark
        // dashes, green the double ring and other the band. Moving a row moves its pattern too.
        safeBalls_.push_back(MakeDeferredSprite(
            std::string("ball-safe-") + name, BALL_SIDE, BALL_SIDE,
            [ballColor, pattern = static_cast<int>(i)] { return DrawBall(ballColor, pattern); }));
        Add(balls_.back()->name, balls_.back());
        Add(safeBalls_.back()->name, safeBalls_.back());
    }

    // Backgrounds: violet, ocean, sunset, emerald, midnight gold.
    const std::array<std::array<Color, 3>, 5> backgrounds{{
        {Theme::BACKGROUND_TOP, Theme::BACKGROUND_BOTTOM, Rgb(190, 140, 255)},
        {Rgb(8, 30, 66), Rgb(12, 84, 120), Rgb(110, 220, 255)},
        {Rgb(70, 12, 60), Rgb(190, 60, 70), Rgb(255, 190, 120)},
        {Rgb(6, 44, 40), Rgb(20, 110, 80), Rgb(140, 255, 190)},
        {Rgb(14, 14, 30), Rgb(60, 44, 20), Rgb(255, 210, 110)},
    }};
    for (std::size_t i = 0; i < backgrounds.size(); ++i) {
        const auto& colors = backgrounds[i];
        // The colours are copied into the closure because the table is gone when the painter runs.
        // Names count from 1 like the ids: i = 2 gives "background-3" with seed 19.
        backgrounds_.push_back(MakeDeferredSprite(
            "background-" + std::to_string(i + 1), BACKGROUND_WIDTH, BACKGROUND_HEIGHT,
            [colors, seed = static_cast<std::uint32_t>(17 + i)] {
                return DrawBackground(colors[0], colors[1], colors[2], seed);
            }));
        Add(backgrounds_.back()->name, backgrounds_.back());
    }

    // Columns are eyes, mouth, tears, blush, sweat and face. The row number is the emoji's index
    // and part of its name, counted from 0, so a row inserted in the middle renames those after
    // it. More rows than EMOJI_COUNT do not compile; fewer leave plain Dots and Smile faces at the
    // end.
    const std::array<EmojiLook, EMOJI_COUNT> emojis{{
        {Eyes::Dots, Mouth::Smile},
        {Eyes::Happy, Mouth::Grin},
        {Eyes::Happy, Mouth::Laugh, true},
        {Eyes::Wink, Mouth::Tongue},
        {Eyes::Hearts, Mouth::Smile, false, true},
        {Eyes::Shades, Mouth::Smile},
        {Eyes::Wide, Mouth::O},
        {Eyes::Dots, Mouth::Frown},
        {Eyes::Angry, Mouth::Frown, false, false, false, Rgb(255, 120, 70)},
        {Eyes::Closed, Mouth::Kiss, false, true},
        {Eyes::Dots, Mouth::Flat},
        {Eyes::Closed, Mouth::Smile, false, true},
        {Eyes::Stars, Mouth::Grin},
        {Eyes::Crosses, Mouth::Wavy},
        {Eyes::Dots, Mouth::Teeth, false, false, true},
        {Eyes::Happy, Mouth::Smile, false, true},
        {Eyes::Wide, Mouth::Teeth},
        {Eyes::Dots, Mouth::Frown, true},
        {Eyes::Wink, Mouth::Smile},
        {Eyes::Happy, Mouth::Tongue},
        {Eyes::Closed, Mouth::Flat},
        {Eyes::Shades, Mouth::Grin},
        {Eyes::Hearts, Mouth::Laugh},
        {Eyes::Wide, Mouth::Wavy, false, false, true, Rgb(150, 220, 120)},
    }};
    for (std::size_t i = 0; i < emojis.size(); ++i) {
        emojis_.push_back(MakeDeferredSprite("emoji-" + std::to_string(i), EMOJI_SIDE, EMOJI_SIDE,
                                             [look = emojis[i]] { return DrawEmoji(look); }));
        Add(emojis_.back()->name, emojis_.back());
    }

    {
        // The dollar icon: a gold coin with a "$" of strokes.
        Add("icon-dollar", MakeDeferredSprite("icon-dollar", 96, 96, [] {
                PixelCanvas c(96, 96);
                c.Disc(48, 50, 44, Rgb(0, 0, 0, 60));
                c.ShadedDisc(48, 48, 44, Rgb(255, 236, 130), Rgb(214, 140, 10), 34, 28);
                c.Ring(48, 48, 36, 3, Rgb(180, 110, 0, 200));
                const Color ink = Rgb(140, 80, 0);
                // The upper arc runs from the bottom by the left and top to the right side (200 to
                // 450 degrees), the lower one from the top by the right and bottom to the left (20
                // to 270). Together they form the S.
                c.Arc(48, 38, 12, 7, 200, 250, ink);
                c.Arc(48, 58, 12, 7, 20, 250, ink);
                c.Line(48, 18, 48, 78, 6, ink);
                return c;
            }));
    }
    {
        // The chip icon for points.
        Add("icon-chip", MakeDeferredSprite("icon-chip", 96, 96, [] {
                PixelCanvas c(96, 96);
                c.Disc(48, 50, 44, Rgb(0, 0, 0, 60));
                c.ShadedDisc(48, 48, 44, Rgb(255, 110, 160), Rgb(190, 20, 90), 34, 28);
                for (int i = 0; i < 8; ++i) {
                    c.Arc(48, 48, 38, 10, static_cast<float>(i) * 45, 18, Rgb(255, 255, 255, 230));
                }
                c.Disc(48, 48, 24, Rgb(255, 255, 255, 240));
                c.Ring(48, 48, 20, 3, Rgb(220, 40, 110));
                return c;
            }));
    }
    {
        // The host: a presenter with a microphone inside a badge.
        Add("icon-host", MakeDeferredSprite("icon-host", 192, 192, [] {
                PixelCanvas c(192, 192);
                c.ShadedDisc(96, 96, 90, Rgb(120, 80, 220), Rgb(40, 20, 100), 70, 50);
                c.Ring(96, 96, 86, 6, Theme::ACCENT);
                c.Disc(96, 74, 30, Rgb(255, 214, 170));
                // 270 degrees is the left side, so this half turn passes over the top to the right
                // and puts hair over the face painted before it.
                c.Arc(96, 70, 31, 12, 270, 180, Rgb(70, 40, 30));
                c.RoundedRect(46, 112, 100, 70, 36, Rgb(255, 61, 139), Rgb(200, 30, 100));
                c.Line(132, 110, 150, 146, 8, Rgb(60, 60, 70));
                c.Disc(130, 106, 11, Rgb(90, 90, 100));
                return c;
            }));
    }
    {
        // Buttons: the primary pill with its gradient, the secondary outline.
        PixelCanvas c(160, 56);
        // The shadow shows under the pill, which ends at y = 54 of 56. The last layer is a gloss
        // whose alpha falls from 60 to 0, so its lower edge does not show.
        c.SoftRoundedRect(2, 6, 156, 50, 25, 4, Rgb(0, 0, 0, 70));
        c.RoundedRect(0, 0, 160, 54, 27, Theme::PRIMARY_FROM, Theme::PRIMARY_TO, true);
        c.RoundedRect(8, 3, 144, 22, 11, Rgb(255, 255, 255, 60), Rgb(255, 255, 255, 0));
        Add("button-primary", MakeSprite("button-primary", c, {28, 28, 27, 27}));
    }
    {
        PixelCanvas c(160, 56);
        c.RoundedRectOutline(1, 1, 158, 54, 27, 2.5f, Theme::TEXT_SECONDARY);
        Add("button-secondary", MakeSprite("button-secondary", c, {28, 28, 27, 27}));
    }
    {
        // White rounded shapes, tinted where they are used: cards, panels, fields, bars.
        PixelCanvas card(96, 96);
        card.RoundedRect(0, 0, 96, 96, 24, Color::White(), Color::White());
        Add("panel", MakeSprite("panel", card, {30, 30, 30, 30}));
        PixelCanvas shadow(128, 128);
        // A blur of 22 fades out 11 pixels beyond the box, so the shadow ends at x = 115 and y =
        // 119, inside the 128-pixel canvas. The border of 54 takes in the corner arcs, which end
        // at 48 and 52.
        shadow.SoftRoundedRect(24, 28, 80, 80, 24, 22, Rgb(0, 0, 0, 150));
        Add("shadow", MakeSprite("shadow", shadow, {54, 54, 54, 54}));
        PixelCanvas field(64, 64);
        field.RoundedRect(0, 0, 64, 64, 16, Color::White(), Color::White());
        Add("field", MakeSprite("field", field, {20, 20, 20, 20}));
        PixelCanvas outline(64, 64);
        outline.RoundedRectOutline(0, 0, 64, 64, 16, 2.5f, Color::White());
        Add("field-outline", MakeSprite("field-outline", outline, {20, 20, 20, 20}));
        PixelCanvas pill(48, 24);
        pill.RoundedRect(0, 0, 48, 24, 12, Color::White(), Color::White());
        Add("pill", MakeSprite("pill", pill, {12, 12, 12, 12}));
        PixelCanvas bar(48, 24);
        bar.RoundedRect(0, 0, 48, 24, 12, Lighter(Theme::ACCENT, 0.35f),
                        Darker(Theme::ACCENT, 0.85f));
        bar.RoundedRect(6, 2, 36, 8, 4, Rgb(255, 255, 255, 110), Rgb(255, 255, 255, 0));
        Add("progress-fill", MakeSprite("progress-fill", bar, {12, 12, 12, 12}));
        PixelCanvas circle(64, 64);
        circle.Disc(32, 32, 31, Color::White());
        Add("circle", MakeSprite("circle", circle));
    }
    Add("loader-ring", MakeDeferredSprite("loader-ring", 128, 128, [] {
            PixelCanvas ring(128, 128);
            ring.Arc(64, 64, 50, 12, 0, 300, Theme::ACCENT, true);
            ring.Disc(64, 14, 8, Lighter(Theme::ACCENT, 0.5f));
            return ring;
        }));
    Add("glow", MakeDeferredSprite("glow", 256, 256, [] {
            PixelCanvas glow(256, 256);
            // The radius is half the side, so the light has faded to nothing at the canvas edge
            // and no square outline shows.
            glow.Glow(128, 128, 128, Color::White());
            return glow;
        }));
    {
        // Ticket markers: a soft disc tinted by the marker colour, and the highlight ring.
        PixelCanvas dot(96, 96);
        dot.ShadedDisc(48, 48, 44, Color::White(), Rgb(205, 205, 215), 36, 30);
        dot.Ellipse(38, 28, 14, 7, Rgb(255, 255, 255, 120));
        Add("marker-dot", MakeSprite("marker-dot", dot));
        PixelCanvas ring(96, 96);
        // The bands cover radii 36 to 44 and 45 to 47, which keeps the fainter ring apart and
        // still inside the 48 available.
        ring.Ring(48, 48, 40, 8, Color::White());
        ring.Ring(48, 48, 46, 2, Rgb(255, 255, 255, 120));
        Add("marker-ring", MakeSprite("marker-ring", ring));
        PixelCanvas star(96, 96);
        for (int i = 0; i < 5; ++i) {
            const float a = static_cast<float>(i) * 6.2832f / 5;
            // Laid out like the star eyes: i = 1 points to about (84, 38). The disc then fills the
            // gaps between the rays near the middle.
            star.Line(48, 50, 48 + std::sin(a) * 38, 50 - std::cos(a) * 38, 14, Color::White());
        }
        star.Disc(48, 50, 18, Color::White());
        Add("marker-star", MakeSprite("marker-star", star));
    }
    {
        // Controls: check box and its mark, switch track and knob, the dropdown arrow.
        PixelCanvas box(48, 48);
        box.RoundedRect(0, 0, 48, 48, 12, Color::White(), Color::White());
        Add("checkbox", MakeSprite("checkbox", box, {14, 14, 14, 14}));
        // The same tick alone and on the filled box of a toggle that is on.
        const auto tick = [](PixelCanvas& canvas) {
            canvas.Line(11, 25, 20, 35, 7, Color::White());
            canvas.Line(20, 35, 37, 13, 7, Color::White());
        };
        PixelCanvas mark(48, 48);
        tick(mark);
        Add("checkmark", MakeSprite("checkmark", mark));
        PixelCanvas on(48, 48);
        on.RoundedRect(0, 0, 48, 48, 12, Theme::PRIMARY_FROM, Theme::PRIMARY_TO);
        tick(on);
        Add("checkbox-on", MakeSprite("checkbox-on", on));
        PixelCanvas arrow(32, 32);
        arrow.Line(7, 11, 16, 21, 4.5f, Color::White());
        arrow.Line(16, 21, 25, 11, 4.5f, Color::White());
        Add("arrow-down", MakeSprite("arrow-down", arrow));
        PixelCanvas bell(64, 64);
        bell.RoundedRect(16, 14, 32, 34, 14, Color::White(), Color::White());
        bell.RoundedRect(10, 40, 44, 8, 4, Color::White(), Color::White());
        bell.Disc(32, 54, 6, Color::White());
        Add("icon-bell", MakeSprite("icon-bell", bell));
        PixelCanvas menu(64, 64);
        for (int i = 0; i < 3; ++i) {
            // Bars at y = 18, 32 and 46, even about the middle of the icon.
            menu.Line(14, 18 + i * 14.0f, 50, 18 + i * 14.0f, 6, Color::White());
        }
        Add("icon-menu", MakeSprite("icon-menu", menu));
        PixelCanvas wallet(64, 64);
        wallet.RoundedRect(8, 16, 48, 36, 8, Color::White(), Color::White());
        wallet.RoundedRect(36, 28, 24, 12, 6, Rgb(0, 0, 0, 0), Rgb(0, 0, 0, 0));
        wallet.Disc(44, 34, 4, Rgb(60, 40, 120));
        Add("icon-wallet", MakeSprite("icon-wallet", wallet));
        PixelCanvas plus(64, 64);
        plus.Line(32, 14, 32, 50, 8, Color::White());
        plus.Line(14, 32, 50, 32, 8, Color::White());
        Add("icon-plus", MakeSprite("icon-plus", plus));
        PixelCanvas back(64, 64);
        back.Line(38, 14, 22, 32, 7, Color::White());
        back.Line(22, 32, 38, 50, 7, Color::White());
        Add("icon-back", MakeSprite("icon-back", back));
        PixelCanvas close(64, 64);
        close.Line(18, 18, 46, 46, 7, Color::White());
        close.Line(18, 46, 46, 18, 7, Color::White());
        Add("icon-close", MakeSprite("icon-close", close));
    }
    {
        // The gold ball that the winning effect throws.
        PixelCanvas gold(64, 64);
        // The light point at (22, 18) sits beside the highlight painted next at (24, 18), so
        // shading and shine agree.
        gold.ShadedDisc(32, 32, 30, Rgb(255, 240, 150), Rgb(190, 120, 0), 22, 18);
        gold.Ellipse(24, 18, 9, 5, Rgb(255, 255, 255, 150));
        Add("gold-ball", MakeSprite("gold-ball", gold));
    }
}
