#pragma once
// How the front end draws the layers it does not know by itself: the winning drop effect and
// the in-app log viewer.

namespace render {
class SceneRenderer;
}

void AddOverlayDrawers(render::SceneRenderer& renderer);
