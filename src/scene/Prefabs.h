#pragma once
// The templates of the screen design: each makes its subtree under `parent` and returns the
// component a screen works with. Every later screen is built from these, so the whole client
// keeps one look.

#include "engine/InputField.h"
#include "engine/Math.h"

#include <string>
#include <vector>

namespace engine {
class Node;
class Button;
class Label;
class Image;
class Toggle;
class Dropdown;
class ScrollRect;
} // namespace engine

// A pill button with the primary gradient and white bold text ("Text" is its label).
engine::Button* PrefabPrimaryButton(engine::Node* parent, const std::string& name,
                                    const std::string& text, engine::Vec2 size = {360, 56});
// The outlined secondary button.
engine::Button* PrefabSecondaryButton(engine::Node* parent, const std::string& name,
                                      const std::string& text, engine::Vec2 size = {360, 56},
                                      bool onLight = false);
// A round icon button.
engine::Button* PrefabIconButton(engine::Node* parent, const std::string& name,
                                 const std::string& icon, engine::Vec2 size = {88, 88});
// A translucent card on the dark background (stretched over `parent` when size is zero).
engine::Image* PrefabCard(engine::Node* parent, const std::string& name, engine::Vec2 size);
// A white popup card with a soft shadow; returns the card node.
engine::Node* PrefabPopupCard(engine::Node* parent, const std::string& name, engine::Vec2 size);
engine::Label* PrefabLabel(engine::Node* parent, const std::string& name, const std::string& text,
                           float size, engine::Vec2 box);
// A field 840x72 with a 2 px outline that turns accent while it has the focus; "Text" and
// "Placeholder" are its labels.
engine::InputField*
PrefabInputField(engine::Node* parent, const std::string& name, const std::string& placeholder,
                 engine::Vec2 size = {840, 72},
                 engine::InputField::ContentType type = engine::InputField::ContentType::Standard);
// A check box with a caption to its right.
engine::Toggle* PrefabToggle(engine::Node* parent, const std::string& name,
                             const std::string& caption, engine::Vec2 size = {400, 56});
engine::Dropdown* PrefabDropdown(engine::Node* parent, const std::string& name,
                                 const std::vector<std::string>& options,
                                 engine::Vec2 size = {420, 64});
// A masked vertical list: its content has a column layout and grows with its rows.
engine::ScrollRect* PrefabScrollList(engine::Node* parent, const std::string& name,
                                     engine::Vec2 size, float spacing = 16);
// A drawn ball with its number ("blue", "red", "white", "green" or any other word).
engine::Image* PrefabBall(engine::Node* parent, const std::string& name, int number,
                          const std::string& color, float size = 92);
// The game logo: five balls spelling the name, with its glow.
engine::Node* PrefabGameLogo(engine::Node* parent, const std::string& name, float ballSize = 150);
// A rounded track with an accent fill; returns the filled image (fill amount 0..1).
engine::Image* PrefabProgressBar(engine::Node* parent, const std::string& name,
                                 engine::Vec2 size = {1000, 24});
// The loader's turning ring.
engine::Image* PrefabLoaderRing(engine::Node* parent, const std::string& name, float size = 96);

// The name of the back (or close) button of every titled panel.
inline constexpr const char* PREFAB_BACK_BUTTON_NAME = "Button - Back";

// A panel that later builds fill: a centred card with the panel's title, an icon and a back
// button. `belowTopBar` leaves the top bar's strip free; an `overlay` opens over whatever is
// shown, behind a veil, with a close button instead. The node starts inactive; the caller
// adds the panel's component and binds the button. No icon for an empty name.
struct PrefabTitledPanelParts {
    engine::Node* node = nullptr;
    engine::Button* back = nullptr;
};
PrefabTitledPanelParts PrefabTitledPanel(engine::Node* parent, const std::string& name,
                                         const std::string& title, const std::string& icon,
                                         bool belowTopBar, engine::Vec2 cardSize = {960, 600},
                                         bool overlay = false);

// The ticket templates of the registry.
engine::Node* PrefabTicketMarker(engine::Node* parent);
engine::Node* PrefabTicketHighlightedMarker(engine::Node* parent);
engine::Node* PrefabTicketWinningPopupAnimation(engine::Node* parent);
engine::Node* PrefabTicketResultObject(engine::Node* parent);
