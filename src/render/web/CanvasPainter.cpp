/*
 * Draws frames onto a page canvas by pairing small JavaScript functions with a C++ class that
 * decides what has to be sent. The JavaScript half keeps its state in the single object
 * Module.bingoCanvas, and the C++ half mirrors parts of it: which picture revisions are there and
 * how deep the clips are nested. A draw call first rejects what would be invisible, then makes
 * sure the picture is uploaded, then passes plain numbers across. BeginFrame comes before a
 * frame's drawing and EndFrame after it, because the frame counter decides when a picture is
 * dropped.
 */
#include "render/web/CanvasPainter.h"

#include "engine/Log.h"
#include "engine/Texture.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>

// The page side: one 2D context, the pictures by revision, their tinted copies by revision
// and colour.
EM_JS(int, bingo_canvas_open, (const char* selector), {
    const canvas = document.querySelector(UTF8ToString(selector));
    const ctx = canvas && canvas.getContext("2d", {alpha: false});
    if (!ctx) return 0;
    canvas.width = 1920;
    canvas.height = 1080;
    Module.bingoCanvas = {canvas, ctx, images: new Map(), tinted: new Map(), depth: 0};
    return 1;
});

// Saved states are unwound before the clear, because a clip still in force would also limit the
// black fill and leave old pixels outside it.
EM_JS(void, bingo_canvas_begin, (), {
    const c = Module.bingoCanvas;
    while (c.depth > 0) { c.ctx.restore(); c.depth--; }
    c.ctx.setTransform(1, 0, 0, 1, 0, 0);
    c.ctx.globalAlpha = 1;
    c.ctx.fillStyle = "#000";
    c.ctx.fillRect(0, 0, 1920, 1080);
});

EM_JS(void, bingo_canvas_fill, (float x, float y, float w, float h, float radius, int r, int g,
                                int b, float a), {
    const ctx = Module.bingoCanvas.ctx;
    ctx.fillStyle = "rgba(" + r + "," + g + "," + b + "," + a + ")";
    if (radius <= 0) {
        ctx.fillRect(x, y, w, h);
        return;
    }
    ctx.beginPath();
    ctx.moveTo(x + radius, y);
    ctx.arcTo(x + w, y, x + w, y + h, radius);
    ctx.arcTo(x + w, y + h, x, y + h, radius);
    ctx.arcTo(x, y + h, x, y, radius);
    ctx.arcTo(x, y, x + w, y, radius);
    ctx.closePath();
    ctx.fill();
});

EM_JS(int, bingo_canvas_has_image, (double revision), {
    return Module.bingoCanvas.images.has(revision) ? 1 : 0;
});

EM_JS(void, bingo_canvas_upload, (double revision, const unsigned char* pixels, int w, int h,
                                  int smooth), {
    const image = document.createElement("canvas");
    image.width = w;
    image.height = h;
    // A copy: the module's memory may move once it grows.
    const data = new ImageData(new Uint8ClampedArray(HEAPU8.subarray(pixels, pixels + w * h * 4)), w, h);
    image.getContext("2d").putImageData(data, 0, 0);
    image.smooth = smooth !== 0;
    Module.bingoCanvas.images.set(revision, image);
});

EM_JS(void, bingo_canvas_drop, (double revision), {
    const c = Module.bingoCanvas;
    c.images.delete(revision);
    for (const key of c.tinted.keys()) {
        // The colon ends the number, so dropping revision 1 removes "1:255,0,0" but not
        // "12:255,0,0". A JavaScript Map may lose entries while its keys are being walked.
        if (key.startsWith(revision + ":")) c.tinted.delete(key);
    }
});

// The tint's alpha stays out of the cached copy and is applied as globalAlpha, so fading a tinted
// picture reuses one copy.
EM_JS(void, bingo_canvas_image, (double revision, float sx, float sy, float sw, float sh, float x,
                                 float y, float w, float h, int r, int g, int b, float a,
                                 float angle, float fraction), {
    const c = Module.bingoCanvas;
    let image = c.images.get(revision);
    if (!image) return;
    if (r !== 255 || g !== 255 || b !== 255) {
        // Multiplying the colour, keeping the picture's own alpha.
        const key = revision + ":" + r + "," + g + "," + b;
        let tinted = c.tinted.get(key);
        if (!tinted) {
            tinted = document.createElement("canvas");
            tinted.width = image.width;
            tinted.height = image.height;
            const t = tinted.getContext("2d");
            t.drawImage(image, 0, 0);
            // Scales each channel by the tint: 200 under a tint of 128 gives 200 * 128 / 255,
            // about 100. The fill also colours the transparent parts.
            t.globalCompositeOperation = "multiply";
            t.fillStyle = "rgb(" + r + "," + g + "," + b + ")";
            t.fillRect(0, 0, image.width, image.height);
            // Keeps the result in proportion to the picture's alpha, which clears the colour that
            // the fill put into transparent parts.
            t.globalCompositeOperation = "destination-in";
            t.drawImage(image, 0, 0);
            // The copy has to carry the flag too, since the drawing below reads it from whichever
            // canvas it ends up using.
            tinted.smooth = image.smooth;
            c.tinted.set(key, tinted);
        }
        image = tinted;
    }
    const ctx = c.ctx;
    ctx.save();
    ctx.globalAlpha = a;
    ctx.imageSmoothingEnabled = image.smooth;
    ctx.translate(x + w / 2, y + h / 2);
    if (angle !== 0) ctx.rotate(angle * Math.PI / 180);
    if (fraction < 1) {
        // A pie swept clockwise from the top, large enough to cover the rectangle.
        const radius = Math.hypot(w, h);
        // The origin is now the target's centre. A fraction of 0.25 runs from -90 to 0 degrees,
        // the top right quarter; for a 60 by 80 target the radius is 100 while the corners lie 50
        // away.
        ctx.beginPath();
        ctx.moveTo(0, 0);
        ctx.arc(0, 0, radius, -Math.PI / 2, -Math.PI / 2 + 2 * Math.PI * fraction);
        ctx.closePath();
        ctx.clip();
    }
    ctx.drawImage(image, sx, sy, sw, sh, -w / 2, -h / 2, w, h);
    ctx.restore();
});

// The font is state of the context, so it has to be set before measuring or drawing that depends
// on it.
EM_JS(void, bingo_canvas_font, (int size, int bold, int italic), {
    Module.bingoCanvas.ctx.font = (italic ? "italic " : "") + (bold ? "bold " : "") + size +
                                  "px BingoSans, sans-serif";
});

EM_JS(void, bingo_canvas_text, (const char* text, float x, float y, int r, int g, int b, float a), {
    const ctx = Module.bingoCanvas.ctx;
    ctx.fillStyle = "rgba(" + r + "," + g + "," + b + "," + a + ")";
    ctx.textBaseline = "alphabetic";
    ctx.fillText(UTF8ToString(text), x, y);
});

EM_JS(float, bingo_canvas_measure, (const char* text), {
    return Module.bingoCanvas.ctx.measureText(UTF8ToString(text)).width;
});

// The font's ascent and descent (as the desktop's font library reads them, rounded up).
EM_JS(float, bingo_canvas_ascent, (int descent), {
    const m = Module.bingoCanvas.ctx.measureText("Hg");
    return Math.ceil(descent ? m.fontBoundingBoxDescent : m.fontBoundingBoxAscent);
});

// A canvas clip can only shrink, so the state is saved first and restoring it is the way back to
// the wider area.
EM_JS(void, bingo_canvas_clip, (float x, float y, float w, float h), {
    const c = Module.bingoCanvas;
    c.ctx.save();
    c.depth++;
    c.ctx.beginPath();
    c.ctx.rect(x, y, w, h);
    c.ctx.clip();
});

EM_JS(void, bingo_canvas_unclip, (), {
    const c = Module.bingoCanvas;
    if (c.depth > 0) {
        c.ctx.restore();
        c.depth--;
    }
});

namespace render {
namespace {

// With the comparison in EndFrame, a picture last drawn in frame 10 is kept through frame 190 and
// dropped at the end of frame 191.
constexpr std::uint64_t KEEP_FRAMES = 180;
// Bounds the width cache, as text with changing numbers would otherwise keep adding entries.
constexpr std::size_t MAX_CACHED_WIDTHS = 4096;

// Clamping comes first, so a channel outside 0 to 1 still gives a valid byte. Halves round up
// here: 0.5 gives 127.5 and then 128.
int ToByte(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

float Alpha(const engine::Color& c) {
    return static_cast<float>(ToByte(c.a)) / 255.0f;
}

// The separator keeps text and size apart: without it "Win1" at size 2 and "Win" at size 12 would
// begin with the same characters. "Hi" in bold 24 gives "Hi", the separator, then "24b-".
std::string WidthKey(const FontStyle& font, std::string_view utf8) {
    std::string key(utf8);
    key += '\x1f';
    key += std::to_string(font.size);
    key += font.bold ? 'b' : '-';
    key += font.italic ? 'i' : '-';
    return key;
}

} // namespace

// Works with selector_ from here on, as the parameter has been moved from. A failed open is not
// fatal: drawing calls return early and text measuring falls back on estimates.
CanvasPainter::CanvasPainter(std::string selector) : selector_(std::move(selector)) {
    usable_ = bingo_canvas_open(selector_.c_str()) != 0;
    if (!usable_) {
        engine::Log::Error("Renderer: the page has no 2D canvas " + selector_);
    }
}

CanvasPainter::~CanvasPainter() = default;

void CanvasPainter::BeginFrame() {
    if (!usable_) {
        return;
    }
    ++frame_;
    // Goes to zero together with the page's own depth, which bingo_canvas_begin unwinds; resetting
    // one alone would leave later pops unmatched.
    clipDepth_ = 0;
    bingo_canvas_begin();
}

void CanvasPainter::EndFrame() {
    for (auto it = images_.begin(); it != images_.end();) {
        if (frame_ - it->second > KEEP_FRAMES) {
            // The page's picture and its tinted copies go along with the entry. If the revision is
            // drawn again later, Upload finds no entry and sends the pixels anew.
            bingo_canvas_drop(static_cast<double>(it->first));
            it = images_.erase(it);
        } else {
            ++it;
        }
    }
}

void CanvasPainter::FillRect(const CanvasRect& rect, const engine::Color& color) {
    if (!usable_ || ToByte(color.a) == 0) {
        return;
    }
    bingo_canvas_fill(rect.x, rect.y, rect.width, rect.height, 0, ToByte(color.r),
                      ToByte(color.g), ToByte(color.b), Alpha(color));
}

void CanvasPainter::FillRoundedRect(const CanvasRect& rect, float radius,
                                    const engine::Color& color) {
    if (!usable_ || ToByte(color.a) == 0) {
        return;
    }
    // A corner cannot exceed half the shorter side: a 100 by 40 rectangle asked for 30 gets 20. A
    // negative radius becomes 0, which the page fills as a plain rectangle.
    radius = std::max(0.0f, std::min({radius, rect.width / 2, rect.height / 2}));
    bingo_canvas_fill(rect.x, rect.y, rect.width, rect.height, radius, ToByte(color.r),
                      ToByte(color.g), ToByte(color.b), Alpha(color));
}

// The pixels must hold width * height * 4 bytes, since the page reads that many from the pointer.
// A known revision just has its frame refreshed, which keeps EndFrame from dropping it, so changed
// pixels reach the page only under a new revision.
bool CanvasPainter::Upload(const engine::Texture& texture) {
    const std::uint64_t revision = texture.Revision();
    // Revisions are counters far below 2^53, so the page's number keys hold them exactly.
    if (auto found = images_.find(revision); found != images_.end()) {
        found->second = frame_;
        return true;
    }
    bingo_canvas_upload(static_cast<double>(revision), texture.Pixels().data(), texture.Width(),
                        texture.Height(), texture.Filter() == engine::FilterMode::Point ? 0 : 1);
    images_[revision] = frame_;
    ++imagesUploaded_;
    return bingo_canvas_has_image(static_cast<double>(revision)) != 0;
}

void CanvasPainter::Draw(const engine::Texture& texture, const engine::Rect& source,
                         const CanvasRect& target, const engine::Color& tint, float angleDegrees,
                         float fraction) {
    // Upload stands last in the test, so a picture that would not show costs no upload and is not
    // marked as used in this frame.
    if (!usable_ || texture.Empty() || target.width <= 0 || target.height <= 0 ||
        ToByte(tint.a) == 0 || !Upload(texture)) {
        return;
    }
    // The source stays at least one pixel in size: a width of 0.3 rounds to 0 and is raised to 1.
    const float sw = std::max(1.0f, std::round(source.width));
    const float sh = std::max(1.0f, std::round(source.height));
    bingo_canvas_image(static_cast<double>(texture.Revision()), std::round(source.x),
                       std::round(source.y), sw, sh, target.x, target.y, target.width,
                       target.height, ToByte(tint.r), ToByte(tint.g), ToByte(tint.b),
                       Alpha(tint), angleDegrees, fraction);
}

void CanvasPainter::DrawImage(const engine::Texture& texture, const engine::Rect& source,
                              const CanvasRect& target, const engine::Color& tint,
                              float angleDegrees) {
    Draw(texture, source, target, tint, angleDegrees, 1);
}

void CanvasPainter::DrawImageRadial(const engine::Texture& texture, const engine::Rect& source,
                                    const CanvasRect& target, const engine::Color& tint,
                                    float fraction) {
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    if (fraction <= 0) {
        return;
    }
    // From 0.999 upwards the pie counts as full, and a fraction of 1 makes bingo_canvas_image skip
    // the clip path altogether.
    Draw(texture, source, target, tint, 0, fraction >= 0.999f ? 1.0f : fraction);
}

// The reference points into a vector and holds only until another font is added, so the callers
// here read the number they need at once.
const CanvasPainter::Metrics& CanvasPainter::MetricsOf(const FontStyle& font) {
    const auto key = std::make_tuple(font.size, font.bold, font.italic);
    for (const auto& [k, m] : metrics_) {
        if (k == key) {
            return m;
        }
    }
    bingo_canvas_font(std::max(1, font.size), font.bold ? 1 : 0, font.italic ? 1 : 0);
    Metrics m;
    m.ascent = bingo_canvas_ascent(0);
    m.lineHeight = m.ascent + bingo_canvas_ascent(1);
    // Estimates from the size stand in when the reported height is zero or less: size 20 gets an
    // ascent of 19 and a line height of 24.
    if (m.lineHeight <= 0) {
        m.ascent = std::ceil(static_cast<float>(font.size) * 0.93f);
        m.lineHeight = std::ceil(static_cast<float>(font.size) * 1.17f);
    }
    metrics_.emplace_back(key, m);
    return metrics_.back().second;
}

void CanvasPainter::DrawText(const FontStyle& font, std::string_view utf8, float x, float y,
                             const engine::Color& color) {
    if (!usable_ || utf8.empty() || ToByte(color.a) == 0) {
        return;
    }
    const float ascent = MetricsOf(font).ascent;
    // Set again even after MetricsOf, which leaves the context's font alone when the metrics are
    // cached. Undoing a clip also brings back the font that was set when the clip began.
    bingo_canvas_font(std::max(1, font.size), font.bold ? 1 : 0, font.italic ? 1 : 0);
    // The copy adds the closing zero byte that the page's string conversion looks for; a
    // string_view need not have one.
    const std::string text(utf8);
    // The given y is the top of the line, while the page draws from the baseline: y 100.4 with an
    // ascent of 19 draws at 119.
    bingo_canvas_text(text.c_str(), std::round(x), std::round(y) + ascent, ToByte(color.r),
                      ToByte(color.g), ToByte(color.b), Alpha(color));
}

void CanvasPainter::PushClip(const CanvasRect& rect) {
    if (!usable_) {
        return;
    }
    // The page intersects nested clips itself; the rectangle snaps outwards to pixels as the
    // desktop's does.
    const float x = std::floor(rect.x);
    const float y = std::floor(rect.y);
    // The far edge is rounded from the original numbers: x 10.4 and width 20.3 end at 30.7, so the
    // clip runs from 10 to 31. An empty rectangle is still pushed, which keeps the matching
    // PopClip balanced.
    bingo_canvas_clip(x, y, std::max(0.0f, std::ceil(rect.x + rect.width) - x),
                      std::max(0.0f, std::ceil(rect.y + rect.height) - y));
    ++clipDepth_;
}

void CanvasPainter::PopClip() {
    if (!usable_ || clipDepth_ == 0) {
        return;
    }
    bingo_canvas_unclip();
    --clipDepth_;
}

float CanvasPainter::TextWidth(const FontStyle& font, std::string_view utf8) {
    if (!usable_ || utf8.empty()) {
        // A rough guess that counts bytes, not characters: 5 bytes at size 20 give 55. Empty text
        // gives 0.
        return static_cast<float>(utf8.size()) * static_cast<float>(font.size) * 0.55f;
    }
    std::string key = WidthKey(font, utf8);
    if (auto found = widths_.find(key); found != widths_.end()) {
        return found->second;
    }
    bingo_canvas_font(std::max(1, font.size), font.bold ? 1 : 0, font.italic ? 1 : 0);
    const std::string text(utf8);
    // Whole pixels, as the desktop's font library reports widths.
    const float width = std::round(bingo_canvas_measure(text.c_str()));
    if (widths_.size() >= MAX_CACHED_WIDTHS) {
        // The whole cache goes at once, with no record of age; the cost is measuring again the
        // texts still in use.
        widths_.clear();
    }
    widths_.emplace(std::move(key), width);
    return width;
}

float CanvasPainter::LineHeight(const FontStyle& font) {
    return usable_ ? MetricsOf(font).lineHeight : static_cast<float>(font.size) * 1.2f;
}

} // namespace render
