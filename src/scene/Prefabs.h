#pragma once
// The templates of the screen design: each makes its subtree under `parent` and returns the
// component a screen works with. Every later screen is built from these, so the whole client
// keeps one look.

#include "engine/Alignment.h"
#include "engine/Color.h"
#include "engine/InputField.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "scene/Theme.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Component;
class Button;
class Label;
class Image;
class Toggle;
class Dropdown;
class ScrollRect;
class HorizontalLayoutGroup;
class VerticalLayoutGroup;
struct Sprite;
} // namespace engine

// A pill button with the primary gradient and white bold text ("Text" is its label).
engine::Button*
PrefabPrimaryButton(engine::Node* parent, const std::string& name, const std::string& text,
                    engine::Vec2 size = {Theme::BUTTON_WIDTH, Theme::BUTTON_HEIGHT});
// The outlined secondary button.
engine::Button*
PrefabSecondaryButton(engine::Node* parent, const std::string& name, const std::string& text,
                      engine::Vec2 size = {Theme::BUTTON_WIDTH, Theme::BUTTON_HEIGHT},
                      bool onLight = false);
// A round icon button.
engine::Button* PrefabIconButton(engine::Node* parent, const std::string& name,
                                 const std::string& icon,
                                 engine::Vec2 size = {Theme::ICON_BUTTON, Theme::ICON_BUTTON});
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
                 engine::Vec2 size = {Theme::FIELD_WIDTH, Theme::FIELD_HEIGHT},
                 engine::InputField::ContentType type = engine::InputField::ContentType::Standard);
// The caption above a form field, left-aligned with it; `y` is the field's centre.
engine::Label* PrefabFieldCaption(engine::Node* parent, const std::string& name,
                                  const std::string& text, float y);
// A form field 840x72 centred at height `y` of `parent`, with its caption above it. The
// caption's node is "Caption - <caption>".
engine::InputField*
PrefabFormField(engine::Node* parent, const std::string& name, const std::string& caption,
                const std::string& placeholder, float y,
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

// A picture that only decorates: it takes no clicks, so the control under it still does.
// Placed at `anchor` of the parent like SceneNodes::Place, or stretched over it.
engine::Image* PrefabDecoration(engine::Node* parent, const std::string& name,
                                std::shared_ptr<const engine::Sprite> picture, engine::Color color,
                                engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size);
engine::Image* PrefabDecoration(engine::Node* parent, const std::string& name,
                                std::shared_ptr<const engine::Sprite> picture, engine::Color color,
                                engine::Padding inset = {});

// Lays the children of `node` out left to right, `spacing` apart, each at its own size.
engine::HorizontalLayoutGroup*
PrefabRow(engine::Node* node, float spacing,
          engine::Alignment alignment = engine::Alignment::MiddleCenter);
// Lays the children of `node` out top to bottom, `spacing` apart, each as wide as the column
// and as high as it prefers; with `fitHeight` the node grows with its children.
engine::VerticalLayoutGroup* PrefabColumn(engine::Node* node, float spacing,
                                          engine::Padding padding = {}, bool fitHeight = false);

// The accent title bar across the top of a popup card, with its title label. It keeps its
// height in a column layout too.
struct PrefabPopupTitleBarParts {
    engine::Node* node = nullptr;
    engine::Label* title = nullptr;
};
PrefabPopupTitleBarParts PrefabPopupTitleBar(engine::Node* card, const std::string& title,
                                             float width = Theme::POPUP_WIDTH);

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
                                         bool belowTopBar,
                                         engine::Vec2 cardSize = {Theme::FORM_CARD_WIDTH, 600},
                                         bool overlay = false);

// Where the back button of a titled screen leads. Every kind closes the screen first.
enum class PrefabBack {
    Close,           // nothing else: the screen was opened over another one
    ToLogin,         // the login panel
    ToGameSelection, // the lobby's game selection
};

// A titled screen: the titled panel with the screen's behaviour `T` on its node and its back
// button bound to `back`, with the behaviour as the listener's owner.
struct PrefabScreenLook {
    std::string name;
    std::string title;
    std::string icon;
    bool belowTopBar = false;
    engine::Vec2 cardSize = {Theme::FORM_CARD_WIDTH, 600};
    bool overlay = false;
    PrefabBack back = PrefabBack::Close;
};
void PrefabBindBack(engine::Button* button, engine::Component* screen, PrefabBack back);

template <class T> T* PrefabTitledScreen(engine::Node* parent, const PrefabScreenLook& look) {
    const PrefabTitledPanelParts built = PrefabTitledPanel(
        parent, look.name, look.title, look.icon, look.belowTopBar, look.cardSize, look.overlay);
    T* screen = built.node->template AddComponent<T>();
    PrefabBindBack(built.back, screen, look.back);
    return screen;
}

// The ticket templates of the registry.
engine::Node* PrefabTicketMarker(engine::Node* parent);
engine::Node* PrefabTicketHighlightedMarker(engine::Node* parent);
engine::Node* PrefabTicketWinningPopupAnimation(engine::Node* parent);
engine::Node* PrefabTicketResultObject(engine::Node* parent);
