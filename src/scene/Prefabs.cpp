/*
 * Builds the widgets of the client's screens as node subtrees: each builder makes a node under the
 * given parent, adds images, labels and a control, and returns the part the caller goes on using.
 * Larger builders are made from smaller ones, so a form field is a caption plus an input field,
 * and a titled panel is a card, decorations and an icon button. Pictures are looked up by name in
 * the shared Pictures set, and sizes and colours come mostly from Theme. Nothing is kept here
 * between calls; the nodes hold all the state. Pictures that only decorate have their raycast
 * target switched off, so that clicks reach the control beneath them.
 */
#include "scene/Prefabs.h"

#include "account/LoginPanel.h"
#include "engine/Node.h"
#include "engine/Widgets.h"
#include "lobby/LobbyPanel.h"
#include "scene/FieldFocusLook.h"
#include "scene/Pictures.h"
#include "scene/SceneNodes.h"
#include "scene/Theme.h"
#include "shell/MyExtension.h"
#include "shell/UIManager.h"

#include <array>

namespace {

using engine::Alignment;
using engine::Color;
using engine::Vec2;

// Starts most builders: a node of the given size at the exact centre of its parent. A caller that
// wants it elsewhere moves the returned component's node afterwards, as PrefabFormField and
// PrefabTitledPanel do.
engine::Node* Box(engine::Node* parent, const std::string& name, Vec2 size) {
    return SceneNodes::Place(parent, name, {0.5f, 0.5f}, {}, size);
}

} // namespace

// The image and the Button sit on the same node, so the whole pill is the click area and the
// caption is just a child on top of it.
engine::Button* PrefabPrimaryButton(engine::Node* parent, const std::string& name,
                                    const std::string& text, Vec2 size) {
    engine::Node* node = Box(parent, name, size);
    SceneNodes::AddImage(node, Pictures::Get()["button-primary"]);
    auto* button = node->AddComponent<engine::Button>();
    // Insets run left, right, top, bottom. The 4 at the bottom alone moves the middle of the
    // caption's box 2 units up from the middle of the button.
    engine::Node* caption = SceneNodes::Stretch(node, "Text", {24, 24, 0, 4});
    auto* label = SceneNodes::AddLabel(caption, text, Theme::BODY, Color::White(), true);
    // With wrapping off, a caption that is too long stays on one line instead of breaking into a
    // second one inside the fixed height.
    label->SetWrap(false);
    return button;
}

// `onLight` switches the outline tint and the caption colour together. On a white popup card both
// take the popup text colour; on the dark background the outline is white and the caption uses the
// normal text colour.
engine::Button* PrefabSecondaryButton(engine::Node* parent, const std::string& name,
                                      const std::string& text, Vec2 size, bool onLight) {
    engine::Node* node = Box(parent, name, size);
    SceneNodes::AddImage(node, Pictures::Get()["button-secondary"],
                         onLight ? Theme::POPUP_TEXT : Color::White());
    auto* button = node->AddComponent<engine::Button>();
    engine::Node* caption = SceneNodes::Stretch(node, "Text", {24, 24, 0, 0});
    auto* label = SceneNodes::AddLabel(caption, text, Theme::BODY,
                                       onLight ? Theme::POPUP_TEXT : Theme::TEXT, true);
    label->SetWrap(false);
    return button;
}

engine::Button* PrefabIconButton(engine::Node* parent, const std::string& name,
                                 const std::string& icon, Vec2 size) {
    engine::Node* node = Box(parent, name, size);
    SceneNodes::AddImage(node, Pictures::Get()["circle"], Color::White().WithAlpha(0.12f));
    auto* button = node->AddComponent<engine::Button>();
    // The insets are fixed, not scaled with the button: a 100x100 button leaves the icon 64x64,
    // and a button of 36 or less leaves it no room at all.
    engine::Node* glyph = SceneNodes::Stretch(node, "Icon", {18, 18, 18, 18});
    auto* image = SceneNodes::AddImage(glyph, Pictures::Get()[icon]);
    // The icon box takes the proportions of the button, so a picture of another shape is fitted
    // inside it rather than stretched.
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    return button;
}

engine::Image* PrefabCard(engine::Node* parent, const std::string& name, Vec2 size) {
    // Only the width decides: a width of zero or less stretches the card over the parent, and the
    // height is then ignored.
    engine::Node* node = size.x > 0 ? Box(parent, name, size) : SceneNodes::Stretch(parent, name);
    return SceneNodes::AddImage(node, Pictures::Get()["panel"], Theme::CARD);
}

// The returned node has no image of its own. Shadow and face are two separate children, so the
// shadow can reach outside the card while content added to the returned node is measured against
// the card's real size.
engine::Node* PrefabPopupCard(engine::Node* parent, const std::string& name, Vec2 size) {
    engine::Node* node = Box(parent, name, size);
    // Negative insets make the shadow larger than the card. A card 400 wide gets a shadow 480
    // wide, and with 36 above and 52 below, the shadow's centre lies 8 units lower than the
    // card's.
    PrefabDecoration(node, "Shadow", Pictures::Get()["shadow"], Color::White().WithAlpha(0.8f),
                     {-40, -40, -36, -52});
    engine::Node* face = SceneNodes::Stretch(node, "Face");
    SceneNodes::AddImage(face, Pictures::Get()["panel"], Color::White());
    return node;
}

engine::Label* PrefabLabel(engine::Node* parent, const std::string& name, const std::string& text,
                           float size, Vec2 box) {
    engine::Node* node = Box(parent, name, box);
    return SceneNodes::AddLabel(node, text, size, Theme::TEXT);
}

// Background, outline, placeholder and text are built first, because the InputField and the focus
// look added at the end are handed pointers to them.
engine::InputField* PrefabInputField(engine::Node* parent, const std::string& name,
                                     const std::string& placeholder, Vec2 size,
                                     engine::InputField::ContentType type) {
    engine::Node* node = Box(parent, name, size);
    SceneNodes::AddImage(node, Pictures::Get()["field"], Color::White().WithAlpha(0.08f));
    engine::Node* outlineNode = SceneNodes::Stretch(node, "Outline");
    auto* outline =
        SceneNodes::AddImage(outlineNode, Pictures::Get()["field-outline"], Theme::TEXT_SECONDARY);
    // The outline covers the whole field, so as a raycast target it would take the clicks meant
    // for the field under it.
    outline->SetRaycastTarget(false);
    engine::Node* hint = SceneNodes::Stretch(node, "Placeholder", {28, 28, 0, 0});
    auto* hintLabel =
        SceneNodes::AddLabel(hint, placeholder, Theme::BODY, Theme::TEXT_SECONDARY.WithAlpha(0.7f),
                             false, Alignment::MiddleLeft);
    hintLabel->SetWrap(false);
    // Same insets and alignment as the placeholder, so typed text begins exactly where the hint
    // began.
    engine::Node* text = SceneNodes::Stretch(node, "Text", {28, 28, 0, 0});
    auto* textLabel =
        SceneNodes::AddLabel(text, "", Theme::BODY, Theme::TEXT, false, Alignment::MiddleLeft);
    textLabel->SetWrap(false);
    textLabel->SetRichText(false); // typed text is shown as typed
    auto* field = node->AddComponent<engine::InputField>();
    field->SetContentType(type);
    field->SetTextComponent(textLabel);
    // The field receives the placeholder's node, not its label, unlike the text component above.
    field->SetPlaceholder(hint);
    // The two colours are the outline's normal one and the one for focus. The first must match the
    // colour the outline was created with, or the field would look different before and after its
    // first focus.
    node->AddComponent<FieldFocusLook>()->Watch(field, outline, Theme::TEXT_SECONDARY,
                                                Theme::ACCENT);
    return field;
}

engine::Label* PrefabFieldCaption(engine::Node* parent, const std::string& name,
                                  const std::string& text, float y) {
    engine::Node* node =
        SceneNodes::Place(parent, name, {0.5f, 0.5f}, {0, y + Theme::FIELD_CAPTION_OFFSET},
                          {Theme::FIELD_WIDTH, Theme::FIELD_CAPTION_HEIGHT});
    auto* label = SceneNodes::AddLabel(node, text, Theme::SMALL, Theme::TEXT_SECONDARY, true,
                                       Alignment::MiddleLeft);
    label->SetWrap(false);
    return label;
}

engine::InputField* PrefabFormField(engine::Node* parent, const std::string& name,
                                    const std::string& caption, const std::string& placeholder,
                                    float y, engine::InputField::ContentType type) {
    // The caption text becomes part of the node name, so changing the wording also changes the
    // name under which the node can be found.
    PrefabFieldCaption(parent, "Caption - " + caption, caption, y);
    engine::InputField* field = PrefabInputField(parent, name, placeholder,
                                                 {Theme::FIELD_WIDTH, Theme::FIELD_HEIGHT}, type);
    // PrefabInputField leaves the field at the parent's centre; this moves it to the requested
    // height and keeps it centred horizontally.
    field->GetNode()->Rect().SetAnchoredPosition({0, y});
    return field;
}

engine::Image* PrefabDecoration(engine::Node* parent, const std::string& name,
                                std::shared_ptr<const engine::Sprite> picture, Color color,
                                Vec2 anchor, Vec2 position, Vec2 size) {
    engine::Node* node = SceneNodes::Place(parent, name, anchor, position, size);
    auto* image = SceneNodes::AddImage(node, std::move(picture), color);
    image->SetRaycastTarget(false);
    return image;
}

// The stretched form follows the parent's size, less the insets. Negative insets let the picture
// reach beyond the parent, which the popup shadow relies on.
engine::Image* PrefabDecoration(engine::Node* parent, const std::string& name,
                                std::shared_ptr<const engine::Sprite> picture, Color color,
                                engine::Padding inset) {
    engine::Node* node = SceneNodes::Stretch(parent, name, inset);
    auto* image = SceneNodes::AddImage(node, std::move(picture), color);
    image->SetRaycastTarget(false);
    return image;
}

// Control and forced expansion are off in both directions, so the row only positions its children.
// Each child must therefore already have its size when it is added, as nodes made with a size here
// do.
engine::HorizontalLayoutGroup* PrefabRow(engine::Node* node, float spacing, Alignment alignment) {
    auto* row = node->AddComponent<engine::HorizontalLayoutGroup>();
    row->SetSpacing(spacing);
    row->SetChildAlignment(alignment);
    row->SetChildControlWidth(false);
    row->SetChildControlHeight(false);
    row->SetChildForceExpandWidth(false);
    row->SetChildForceExpandHeight(false);
    return row;
}

// Unlike the row, the column sets its children's width and height. A child's own height gives way
// to its preferred height, so a child that needs a fixed height has to state it through a
// LayoutElement, as the popup title bar does.
engine::VerticalLayoutGroup* PrefabColumn(engine::Node* node, float spacing,
                                          engine::Padding padding, bool fitHeight) {
    auto* column = node->AddComponent<engine::VerticalLayoutGroup>();
    column->SetSpacing(spacing);
    column->SetPadding(padding);
    column->SetChildControlWidth(true);
    column->SetChildControlHeight(true);
    column->SetChildForceExpandWidth(true);
    column->SetChildForceExpandHeight(false);
    if (fitHeight) {
        // The node's height becomes the column's preferred height. Three rows of 100 with spacing
        // 16 and 8 of padding at top and bottom give 300 + 32 + 16 = 348.
        node->AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(
            engine::ContentSizeFitter::FitMode::PreferredSize);
    }
    return column;
}

PrefabPopupTitleBarParts PrefabPopupTitleBar(engine::Node* card, const std::string& title,
                                             float width) {
    PrefabPopupTitleBarParts parts;
    parts.node =
        SceneNodes::Place(card, "TitleBar", {0.5f, 1}, {0, 0}, {width, Theme::POPUP_TITLE_HEIGHT});
    // The height passed to Place counts only outside a layout. In a column that controls child
    // heights, this preferred height is what keeps the bar from collapsing.
    parts.node->AddComponent<engine::LayoutElement>()->SetPreferredHeight(
        Theme::POPUP_TITLE_HEIGHT);
    SceneNodes::AddImage(parts.node, Pictures::Get()["panel"], Theme::ACCENT);
    // The card's rounded corners show at the top only: the lower half of the bar is square.
    engine::Node* square = parts.node->AddChild("SquareEdge");
    // The anchors span the full width and the lower half of the bar. With a size delta of zero the
    // square matches that area exactly and follows the bar when its size changes.
    square->Rect().SetAnchors({0, 0}, {1, 0.5f});
    square->Rect().SetSizeDelta({0, 0});
    SceneNodes::AddImage(square, nullptr, Theme::ACCENT);
    engine::Node* text = SceneNodes::Stretch(parts.node, "Title", {48, 48, 0, 0});
    parts.title = SceneNodes::AddLabel(text, title, Theme::TITLE, Theme::POPUP_TEXT, true);
    parts.title->SetWrap(false);
    return parts;
}

// Called once for each button, since every call adds another listener. The choice in `back` is
// copied into the listener, so the caller's value need not outlive this call.
void PrefabBindBack(engine::Button* button, engine::Component* screen, PrefabBack back) {
    // Owned by the screen: the listener goes with it.
    button->onClick.Add(screen, [screen, back] {
        // Closing comes before the UIManager check, so the screen closes even when there is no
        // manager to open the next one. `screen` is not used again after this line.
        MyExtension::Close(screen);
        auto* ui = UIManager::Instance;
        if (ui == nullptr) {
            return;
        }
        switch (back) {
        case PrefabBack::Close:
            // Closing has already been done above, so this kind has nothing left to do.
            break;
        case PrefabBack::ToLogin:
            MyExtension::Open(ui->loginPanel);
            break;
        case PrefabBack::ToGameSelection:
            // Without a lobby panel the screen still closes, and no other one is opened.
            if (ui->lobbyPanel != nullptr) {
                ui->lobbyPanel->OpenGameSelectionPanel();
            }
            break;
        }
    });
}

engine::Toggle* PrefabToggle(engine::Node* parent, const std::string& name,
                             const std::string& caption, Vec2 size) {
    engine::Node* node = Box(parent, name, size);
    // The whole row takes the click.
    SceneNodes::AddImage(node, nullptr, Color::Clear());
    engine::Node* box = SceneNodes::Place(node, "Background", {0, 0.5f}, {0, 0}, {48, 48});
    SceneNodes::AddImage(box, Pictures::Get()["checkbox"], Color::White().WithAlpha(0.16f));
    engine::Node* markBox = SceneNodes::Stretch(box, "Checkmark");
    auto* mark = SceneNodes::AddImage(markBox, Pictures::Get()["checkbox-on"]);
    mark->SetRaycastTarget(false);
    // The caption starts after the 48 wide box plus a gap of 20.
    engine::Node* text = SceneNodes::Stretch(node, "Label", {68, 0, 0, 0});
    SceneNodes::AddLabel(text, caption, Theme::BODY, Theme::TEXT, false, Alignment::MiddleLeft);
    auto* toggle = node->AddComponent<engine::Toggle>();
    // The toggle gets only the tick image, so the box behind it stays visible in both states.
    toggle->SetCheckMark(mark);
    return toggle;
}

engine::Dropdown* PrefabDropdown(engine::Node* parent, const std::string& name,
                                 const std::vector<std::string>& options, Vec2 size) {
    engine::Node* node = Box(parent, name, size);
    SceneNodes::AddImage(node, Pictures::Get()["field"], Color::White().WithAlpha(0.12f));
    PrefabDecoration(node, "Outline", Pictures::Get()["field-outline"], Theme::TEXT_SECONDARY);
    // The right inset is 64 against 24 on the left, which keeps a long choice clear of the arrow.
    engine::Node* caption = SceneNodes::Stretch(node, "Label", {24, 64, 0, 0});
    // Starts empty because the text belongs to the dropdown, which gets this label as its caption
    // below.
    auto* label =
        SceneNodes::AddLabel(caption, "", Theme::BODY, Theme::TEXT, false, Alignment::MiddleLeft);
    label->SetWrap(false);
    PrefabDecoration(node, "Arrow", Pictures::Get()["arrow-down"], Theme::ACCENT, {1, 0.5f},
                     {-20, 0}, {32, 32});
    auto* dropdown = node->AddComponent<engine::Dropdown>();
    dropdown->SetCaptionLabel(label);
    dropdown->AddOptions(options);
    return dropdown;
}

engine::ScrollRect* PrefabScrollList(engine::Node* parent, const std::string& name, Vec2 size,
                                     float spacing) {
    engine::Node* node = Box(parent, name, size);
    SceneNodes::AddImage(node, nullptr, Color::Clear()); // catches the wheel between rows
    // The mask clips rows to the list's rectangle. Its own graphic is hidden, since the image on
    // this node is there for input and not to be seen.
    auto* mask = node->AddComponent<engine::Mask>();
    mask->SetShowMaskGraphic(false);
    engine::Node* content = node->AddChild("Content");
    auto& rect = content->Rect();
    // Anchored along the top edge with the pivot at the top, so the content matches the list's
    // width and grows downwards as rows are added. A centred pivot would push the first rows up
    // out of view.
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetSizeDelta({0, 0});
    rect.SetAnchoredPosition({0, 0});
    // `fitHeight` has to be true here: the content's size delta is zero, so without the fitter it
    // would keep no height and there would be nothing to scroll. Rows belong under this content
    // node, not under the list itself.
    PrefabColumn(content, spacing, {0, 0, 8, 8}, true);
    auto* scroll = node->AddComponent<engine::ScrollRect>();
    scroll->SetContent(content);
    // The masked node is also the viewport, so the area that is scrolled and the area that is
    // clipped are the same.
    scroll->SetViewport(node);
    scroll->SetScrollSensitivity(60);
    return scroll;
}

// The number's font size follows the ball: a ball of 100 gets a size of 36. `color` is a word that
// BallColorOf turns into the kind of ball picture.
engine::Image* PrefabBall(engine::Node* parent, const std::string& name, int number,
                          const std::string& color, float size) {
    engine::Node* node = Box(parent, name, {size, size});
    const Pictures::BallColor kind = Pictures::BallColorOf(color);
    auto* image = SceneNodes::AddImage(node, Pictures::Get().Ball(kind));
    image->SetRaycastTarget(false);
    engine::Node* text = SceneNodes::Stretch(node, "Number");
    SceneNodes::AddLabel(text, std::to_string(number), size * 0.36f, Theme::POPUP_TEXT, true)
        ->SetWrap(false);
    return image;
}

// All measures derive from `ballSize`, so the logo scales as a whole. For 150 the gap is 12 and
// the width 5 * 150 + 4 * 12 = 798.
engine::Node* PrefabGameLogo(engine::Node* parent, const std::string& name, float ballSize) {
    const float gap = ballSize * 0.08f;
    const float width = ballSize * 5 + gap * 4;
    engine::Node* node = Box(parent, name, {width, ballSize * 1.3f});
    // The glow is larger than the logo node, 1197x480 for balls of 150, so it spills over the
    // surroundings. It takes no space from the balls.
    PrefabDecoration(node, "Glow", Pictures::Get()["glow"], Theme::ACCENT.WithAlpha(0.32f),
                     {0.5f, 0.5f}, {0, 0}, {width * 1.5f, ballSize * 3.2f});
    const std::array<std::pair<const char*, Pictures::BallColor>, 5> letters{{
        {"B", Pictures::BallColor::Blue},
        {"I", Pictures::BallColor::Red},
        {"N", Pictures::BallColor::Other},
        {"G", Pictures::BallColor::Green},
        {"O", Pictures::BallColor::Blue},
    }};
    for (std::size_t i = 0; i < letters.size(); ++i) {
        // Centres the row on the node: the first ball's centre is half a ball in from the left
        // edge. With balls of 150 the five centres are -324, -162, 0, 162 and 324.
        const float x = -width / 2 + ballSize / 2 + static_cast<float>(i) * (ballSize + gap);
        // Even balls sit a tenth of a ball higher and odd ones a tenth lower, 15 units each way at
        // size 150. The extra 0.3 of node height leaves room for this.
        const float y = (i % 2 == 0) ? ballSize * 0.1f : -ballSize * 0.1f;
        engine::Node* ball = SceneNodes::Place(node, std::string("Ball") + letters[i].first,
                                               {0.5f, 0.5f}, {x, y}, {ballSize, ballSize});
        // The tilt fans out from the middle ball: 8, 4, 0, -4 and -8 degrees. The letter is a
        // child of the ball and so turns with it.
        ball->Rect().SetLocalEulerAngles({0, 0, (static_cast<float>(i) - 2) * -4});
        SceneNodes::AddImage(ball, Pictures::Get().Ball(letters[i].second))
            ->SetRaycastTarget(false);
        engine::Node* letter = SceneNodes::Stretch(ball, "Letter", {0, 0, 0, 4});
        SceneNodes::AddLabel(letter, letters[i].first, ballSize * 0.4f, Theme::POPUP_TEXT, true)
            ->SetWrap(false);
    }
    return node;
}

// Returns the fill, not the track. Progress is shown by setting its fill amount, while the fill
// node keeps the full size of the bar.
engine::Image* PrefabProgressBar(engine::Node* parent, const std::string& name, Vec2 size) {
    engine::Node* node = Box(parent, name, size);
    SceneNodes::AddImage(node, Pictures::Get()["pill"], Color::White().WithAlpha(0.15f))
        ->SetRaycastTarget(false);
    engine::Node* fillNode = SceneNodes::Stretch(node, "Fill");
    auto* fill = SceneNodes::AddImage(fillNode, Pictures::Get()["progress-fill"], Color::White(),
                                      engine::Image::Type::Filled);
    fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
    // The bar starts empty, so nothing is shown as done before the first progress value arrives.
    fill->SetFillAmount(0);
    fill->SetRaycastTarget(false);
    return fill;
}

// Makes the picture alone; nothing added here turns it.
engine::Image* PrefabLoaderRing(engine::Node* parent, const std::string& name, float size) {
    engine::Node* node = Box(parent, name, {size, size});
    auto* image = SceneNodes::AddImage(node, Pictures::Get()["loader-ring"]);
    image->SetRaycastTarget(false);
    return image;
}

// The inset of 4 against 2 for the highlighted marker makes the dot slightly smaller than the
// ring. Both stretch over the parent, so they fit a cell of any size.
engine::Node* PrefabTicketMarker(engine::Node* parent) {
    return PrefabDecoration(parent, "TicketMarker", Pictures::Get()["marker-dot"],
                            Theme::PRIMARY_FROM, {4, 4, 4, 4})
        ->GetNode();
}

engine::Node* PrefabTicketHighlightedMarker(engine::Node* parent) {
    return PrefabDecoration(parent, "TicketHighlightedMarker", Pictures::Get()["marker-ring"],
                            Theme::ACCENT, {2, 2, 2, 2})
        ->GetNode();
}

engine::Node* PrefabTicketWinningPopupAnimation(engine::Node* parent) {
    // The ticket takes the first child of the first child as the message label.
    engine::Node* node = SceneNodes::Stretch(parent, "TicketWinningPopupAnimation");
    // The glow is a component of the root and not a child. As a child placed before the banner it
    // would take the first position, where the ticket looks for the message.
    SceneNodes::AddImage(node, Pictures::Get()["glow"], Theme::ACCENT.WithAlpha(0.45f))
        ->SetRaycastTarget(false);
    engine::Node* banner = SceneNodes::Place(node, "Banner", {0.5f, 0.5f}, {}, {280, 110});
    // The text must stay the banner's first child; anything put in front of it would be taken for
    // the message label.
    engine::Node* text = SceneNodes::Stretch(banner, "Text", {14, 14, 8, 8});
    SceneNodes::AddImage(banner, Pictures::Get()["panel"], Color::Black().WithAlpha(0.85f),
                         engine::Image::Type::Sliced)
        ->SetRaycastTarget(false);
    SceneNodes::AddLabel(text, "BINGO!", Theme::SMALL, Theme::TEXT, true)->SetRaycastTarget(false);
    return node;
}

engine::Node* PrefabTicketResultObject(engine::Node* parent) {
    // First child the success sign, second the failure sign.
    // Where the claim button was: a claimed ticket has none.
    engine::Node* node =
        SceneNodes::Place(parent, "TicketResultObject", {0.5f, 0}, {0, 16}, {240, 56});
    // Both signs fill the same rectangle and are left active here, so showing one properly means
    // hiding the other.
    const auto sign = [node](const char* name, const char* text, engine::Color color) {
        engine::Node* box = SceneNodes::Stretch(node, name);
        SceneNodes::AddImage(box, Pictures::Get()["panel"], Color::Black().WithAlpha(0.75f),
                             engine::Image::Type::Sliced)
            ->SetRaycastTarget(false);
        engine::Node* caption = SceneNodes::Stretch(box, "Text");
        SceneNodes::AddLabel(caption, text, Theme::BODY, color, true)->SetRaycastTarget(false);
    };
    // The order of these two calls sets the child order by which the signs are told apart.
    // Swapping them would swap the results.
    sign("Success", "CLAIMED", Theme::SUCCESS);
    sign("Failure", "NOT VALID", Theme::FAILURE);
    return node;
}

// Builds only the frame. PrefabTitledScreen then adds the screen's component to the returned node
// and binds the returned button.
PrefabTitledPanelParts PrefabTitledPanel(engine::Node* parent, const std::string& name,
                                         const std::string& title, const std::string& icon,
                                         bool belowTopBar, engine::Vec2 cardSize, bool overlay) {
    PrefabTitledPanelParts result;
    const int top = belowTopBar ? static_cast<int>(Theme::TOP_BAR_HEIGHT) : 0;
    engine::Node* node = SceneNodes::Stretch(parent, name, {0, 0, top, 0});
    // Switched off before anything is added, so the whole panel is put together under an inactive
    // node and does not show until it is opened.
    node->SetActive(false);
    if (overlay) {
        SceneNodes::AddImage(node, nullptr, Theme::VEIL); // blocks the screens below
    }
    engine::Node* card = PrefabCard(node, "Card", cardSize)->GetNode();
    if (overlay) {
        // Over another screen the card needs a face of its own to stay readable.
        card->GetComponent<engine::Image>()->SetColor(Theme::OVERLAY_FACE);
    }
    engine::Node* titleNode =
        SceneNodes::Place(card, "Title", {0.5f, 1}, {0, -36}, {cardSize.x - 240, 72});
    SceneNodes::AddLabel(titleNode, title, Theme::TITLE, Theme::TEXT, true)->SetWrap(false);
    PrefabDecoration(card, "Rule", nullptr, Theme::TEXT_SECONDARY.WithAlpha(0.25f), {0.5f, 1},
                     {0, -124}, {cardSize.x - 96, 2});

    result.back =
        PrefabIconButton(card, PREFAB_BACK_BUTTON_NAME, overlay ? "icon-close" : "icon-back",
                         {Theme::BACK_BUTTON, Theme::BACK_BUTTON});
    auto& rect = result.back->GetNode()->Rect();
    // An overlay has its button at the top right, other panels at the top left. Using the corner
    // as both anchor and pivot makes the position below the plain distance from corner to corner.
    const engine::Vec2 corner = overlay ? engine::Vec2{1, 1} : engine::Vec2{0, 1};
    rect.SetAnchors(corner, corner);
    rect.SetPivot(corner);
    // The horizontal sign follows the corner so that the button moves inwards by 36 either way.
    // The vertical offset is the same for both, since both corners are at the top.
    rect.SetAnchoredPosition({overlay ? -36.0f : 36.0f, -36});

    if (!icon.empty()) {
        engine::Node* art =
            PrefabDecoration(card, "Icon", Pictures::Get()["glow"], Theme::ACCENT.WithAlpha(0.12f),
                             {0.5f, 0.5f}, {0, -60}, {180, 180})
                ->GetNode();
        // Insets of 40 in the 180 wide glow leave the icon 100x100. Both are faint, as they lie in
        // the area the panel's own content will fill.
        engine::Node* glyph = SceneNodes::Stretch(art, "Glyph", {40, 40, 40, 40});
        auto* image = SceneNodes::AddImage(glyph, Pictures::Get()[icon],
                                           Theme::TEXT_SECONDARY.WithAlpha(0.45f));
        image->SetPreserveAspect(true);
        image->SetRaycastTarget(false);
    }
    result.node = node;
    return result;
}
