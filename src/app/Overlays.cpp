/*
 * Adds one drawer to the scene renderer that recognises two component types by dynamic_cast and
 * paints them through the given Painter. It returns true for a drop effect or a log viewer, even
 * when that one is idle or hidden and nothing is painted, and false for other components. The
 * components are only read here, never changed.
 */
#include "app/Overlays.h"

#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "platform/DropEffect.h"
#include "platform/LogViewer.h"
#include "render/SceneRenderer.h"

#include <algorithm>

namespace {

bool DrawDropEffect(const DropEffect& effect, const render::CanvasRect& bounds, float alpha,
                    render::Painter& painter) {
    const auto& model = effect.Model();
    if (!effect.Running() || !model || !model->texture || model->texture->Empty()) {
        return true;
    }
    const engine::Texture& texture = *model->texture;
    const engine::Rect source{0, 0, static_cast<float>(texture.Width()),
                              static_cast<float>(texture.Height())};
    // Copies sit relative to the bottom centre of the effect's rectangle, y upwards.
    const float originX = bounds.x + bounds.width / 2;
    const float originY = bounds.y + bounds.height;
    for (const DropEffect::Copy& copy : effect.Copies()) {
        // The copy's alpha is scaled by the inherited one: 0.5 under a parent at 0.01 gives 0.005
        // and is skipped.
        const float a = copy.alpha * alpha;
        if (a <= 0.01f) {
            continue;
        }
        // A copy's position is its centre, so half the size leads to the corner. With bounds at
        // 0,0 of 800 by 600, a copy of size 40 at (100, 50) is drawn at x 480, y 530.
        const float x = originX + copy.position.x - copy.size / 2;
        const float y = originY - copy.position.y - copy.size / 2;
        painter.DrawImage(texture, source, {x, y, copy.size, copy.size},
                          engine::Color::White().WithAlpha(a), copy.angle);
    }
    return true;
}

bool DrawLogViewer(const LogViewer& viewer, const render::CanvasRect& bounds,
                   render::Painter& painter) {
    if (!viewer.Visible()) {
        return true;
    }
    const render::CanvasRect panel{bounds.x + 40, bounds.y + 40, bounds.width - 80,
                                   bounds.height - 80};
    painter.FillRoundedRect(panel, 16, engine::Color::Black().WithAlpha(0.85f));
    const render::FontStyle font{20, false, false};
    const float lineHeight = painter.LineHeight(font);
    const auto& lines = viewer.Lines();
    // The 40 leaves 20 above and below the text: a panel 440 high with lines of 25 fits 16. At
    // least one line is kept, which also stops a negative height from reaching the unsigned cast.
    const auto fit = static_cast<std::size_t>(std::max(1.0f, (panel.height - 40) / lineHeight));
    // Only the tail is shown: with 50 lines and room for 16, drawing starts at index 34.
    const std::size_t first = lines.size() > fit ? lines.size() - fit : 0;
    float y = panel.y + 20;
    // Lines are not wrapped here; the clip cuts off what runs past the panel and has to be popped
    // again.
    painter.PushClip(panel);
    for (std::size_t i = first; i < lines.size(); ++i) {
        painter.DrawText(font, lines[i], panel.x + 20, y,
                         engine::Color::FromBytes(0xE0, 0xFF, 0xE0));
        y += lineHeight;
    }
    painter.PopClip();
    return true;
}

} // namespace

void AddOverlayDrawers(render::SceneRenderer& renderer) {
    renderer.AddDrawer([](const engine::Component& component, const render::CanvasRect& bounds,
                          float alpha, render::Painter& painter) {
        if (const auto* effect = dynamic_cast<const DropEffect*>(&component)) {
            return effect->IsActiveAndEnabled() ? DrawDropEffect(*effect, bounds, alpha, painter)
                                                : true;
        }
        if (const auto* viewer = dynamic_cast<const LogViewer*>(&component)) {
            return DrawLogViewer(*viewer, bounds, painter);
        }
        return false;
    });
}
