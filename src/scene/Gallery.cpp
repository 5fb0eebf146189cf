/*
 * Lays out a fixed showcase of titled cards in three columns, filled with sample data. Section
 * makes a card, Row lays children out inside it and Picture adds one generated image by name; the
 * controls come from the shared Prefab functions, so a change to those shows up here. No handlers
 * are attached and no state is kept after the build. Card positions are plain numbers measured
 * from the top-left corner, and the cards reach x 1860 and y 1040, so a smaller canvas cuts them
 * off.
 */
#include "scene/Gallery.h"

#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"
#include "scene/Pictures.h"
#include "scene/Prefabs.h"
#include "scene/SceneNodes.h"
#include "scene/Theme.h"

#include <string>

namespace {

using engine::Alignment;
using engine::Color;
using engine::Vec2;

// A titled card at a position from the top-left corner of the gallery.
engine::Node* Section(engine::Node* parent, const std::string& title, Vec2 topLeft, Vec2 size) {
    // Callers count y downwards while anchored positions count it upwards, hence the sign change:
    // {60, 130} is placed at (60, -130). The title serves as the node's name too.
    engine::Node* node = SceneNodes::Place(parent, title, {0, 1}, {topLeft.x, -topLeft.y}, size);
    SceneNodes::AddImage(node, Pictures::Get()["panel"], Theme::CARD);
    engine::Node* caption = SceneNodes::Place(node, "Title", {0, 1}, {24, -14}, {size.x - 48, 40});
    SceneNodes::AddLabel(caption, title, Theme::SMALL, Theme::ACCENT, true, Alignment::MiddleLeft);
    return node;
}

// A row of children laid out left to right inside a section.
engine::Node* Row(engine::Node* section, float top, float height, float spacing) {
    engine::Node* row = section->AddChild("Row");
    auto& rect = row->Rect();
    // The row is stretched between the section's sides and hung from its top. A size delta of -48
    // leaves 24 free at each side, so a section 820 wide gets a row of 772; the top pivot makes
    // `top` the distance to the row's upper edge.
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetSizeDelta({-48, height});
    rect.SetAnchoredPosition({0, -top});
    PrefabRow(row, spacing, Alignment::MiddleLeft);
    return row;
}

engine::Node* Picture(engine::Node* parent, const std::string& name, float size,
                      Color color = Color::White()) {
    // The one name is both the key of the picture and the name of the node. The empty position
    // does not matter inside a Row, whose layout places its children.
    engine::Node* node = SceneNodes::Place(parent, name, {0.5f, 0.5f}, {}, {size, size});
    auto* image = SceneNodes::AddImage(node, Pictures::Get()[name], color);
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    return node;
}

} // namespace

engine::Node* BuildGallery(engine::Node* canvas) {
    engine::Node* gallery = SceneNodes::Stretch(canvas, "Gallery");
    SceneNodes::AddImage(gallery, Pictures::Get().Background(1));
    engine::Node* heading = SceneNodes::Place(gallery, "Heading", {0, 1}, {60, -28}, {900, 80});
    SceneNodes::AddLabel(heading, "Gallery", Theme::BIG, Theme::TEXT, true, Alignment::MiddleLeft);
    engine::Node* logo = PrefabGameLogo(gallery, "Logo", 64);
    // Anchors and pivot both move to the top-right corner, so the offset is measured between the
    // logo's own corner and the gallery's and does not depend on the logo's width.
    logo->Rect().SetAnchors({1, 1}, {1, 1});
    logo->Rect().SetPivot({1, 1});
    logo->Rect().SetAnchoredPosition({-60, -22});

    // Buttons and controls.
    engine::Node* buttons = Section(gallery, "Buttons", {60, 130}, {820, 300});
    // The three rows take 64 to 128, 148 to 236 and 240 to 288 below the card's top, which just
    // fits its height of 300.
    engine::Node* row1 = Row(buttons, 64, 64, 24);
    PrefabPrimaryButton(row1, "Primary", "PLAY NOW", {240, 56});
    PrefabSecondaryButton(row1, "Secondary", "Cancel", {200, 56});
    PrefabPrimaryButton(row1, "Disabled", "Disabled", {220, 56})->SetInteractable(false);
    engine::Node* row2 = Row(buttons, 148, 88, 20);
    for (const char* icon :
         {"icon-back", "icon-bell", "icon-wallet", "icon-plus", "icon-menu", "icon-close"}) {
        PrefabIconButton(row2, icon, icon, {80, 80});
    }
    engine::Node* row3 = Row(buttons, 240, 48, 24);
    // The state is set without a notification because this is only a picture of the control, not a
    // choice made by a user.
    PrefabToggle(row3, "ToggleOn", "Auto-daub", {240, 48})->SetIsOnWithoutNotify(true);
    PrefabToggle(row3, "ToggleOff", "Three to go", {260, 48});

    // Fields.
    engine::Node* fields = Section(gallery, "Fields", {60, 450}, {820, 330});
    engine::InputField* name = PrefabInputField(fields, "Name", "E-mail or user name", {772, 72});
    name->GetNode()->Rect().SetAnchors({0.5f, 1}, {0.5f, 1});
    name->GetNode()->Rect().SetAnchoredPosition({0, -100});
    name->SetTextWithoutNotify("player.one@example.com");
    engine::InputField* password = PrefabInputField(fields, "Password", "Password", {772, 72},
                                                    engine::InputField::ContentType::Password);
    password->GetNode()->Rect().SetAnchors({0.5f, 1}, {0.5f, 1});
    password->GetNode()->Rect().SetAnchoredPosition({0, -184});
    password->SetTextWithoutNotify("secret12");
    engine::Dropdown* dropdown =
        PrefabDropdown(fields, "Marking", {"Automatic marking", "Manual marking"}, {420, 64});
    // The dropdown and the "Empty" field share the line at -276, each pivoted on its outer side.
    // The first covers 24 to 444 and the second 466 to 796 of the card's 820, so widening either
    // by more than 22 makes them overlap.
    dropdown->GetNode()->Rect().SetAnchors({0, 1}, {0, 1});
    dropdown->GetNode()->Rect().SetPivot({0, 0.5f});
    dropdown->GetNode()->Rect().SetAnchoredPosition({24, -276});
    engine::InputField* empty = PrefabInputField(fields, "Empty", "Mobile number", {330, 64});
    empty->GetNode()->Rect().SetAnchors({1, 1}, {1, 1});
    empty->GetNode()->Rect().SetPivot({1, 0.5f});
    empty->GetNode()->Rect().SetAnchoredPosition({-24, -276});

    // Progress and loader.
    engine::Node* progress = Section(gallery, "Progress and loader", {60, 800}, {820, 240});
    engine::Image* bar = PrefabProgressBar(progress, "Bar", {560, 24});
    // PrefabProgressBar returns the fill image, so the whole bar is moved through the fill's
    // parent; moving the fill itself would shift it within the bar.
    bar->GetNode()->Parent()->Rect().SetAnchoredPosition({-110, 10});
    bar->SetFillAmount(0.6f);
    engine::Image* ring = PrefabLoaderRing(progress, "Ring", 96);
    ring->GetNode()->Rect().SetAnchoredPosition({300, 10});
    ring->GetNode()->Rect().SetLocalEulerAngles({0, 0, -40});
    engine::Node* note = SceneNodes::Place(progress, "Note", {0.5f, 0}, {-110, 24}, {560, 40});
    // The text is a literal and does not follow the fill amount of 0.6 set above, so change the
    // two together.
    SceneNodes::AddLabel(note, "60 %", Theme::SMALL, Theme::TEXT_SECONDARY);

    // Text.
    engine::Node* text = Section(gallery, "Rich text", {910, 130}, {460, 420});
    engine::Node* body = SceneNodes::Place(text, "Body", {0.5f, 1}, {0, -64}, {412, 330});
    // The sample goes through an inline sprite, bold, colours, a size change with wrapping, a link
    // nested in colour and underline, and italics. The last line holds an unknown tag, which has
    // to stay visible as text.
    SceneNodes::AddLabel(body,
                         "Ticket price <sprite name=\"icon-dollar\"> <b>2.5</b>\n"
                         "<color=#6CFF00>+120 won</color>  <color=#FF1717>-15 spent</color>\n"
                         "<size=22>Small print wraps at the width of its box, word by word, "
                         "as body text does.</size>\n"
                         "Read the <u><color=#FEDB39><link=terms>terms</link></color></u>.\n"
                         "<i>Unknown <tag> is shown as typed.</i>",
                         Theme::BODY, Theme::TEXT, false, Alignment::UpperLeft);

    // A list in a masked scroll view.
    engine::Node* list = Section(gallery, "Scroll list", {910, 570}, {460, 470});
    engine::ScrollRect* scroll = PrefabScrollList(list, "List", {412, 380}, 12);
    scroll->GetNode()->Rect().SetAnchoredPosition({0, -24});
    // Nine rows of 72 with eight gaps of 12 need 744 units against a view of 380, so the list
    // really scrolls. The times run from 19:15 to 19:55; a tenth row would read 19:60.
    for (int i = 1; i <= 9; ++i) {
        engine::Node* rowNode = scroll->Content()->AddChild("Game" + std::to_string(i));
        rowNode->Rect().SetSizeDelta({412, 72});
        // The preferred height tells the list's layout how tall the row is.
        rowNode->AddComponent<engine::LayoutElement>()->SetPreferredHeight(72);
        SceneNodes::AddImage(rowNode, Pictures::Get()["panel"], Color::White().WithAlpha(0.1f));
        engine::Node* caption = SceneNodes::Stretch(rowNode, "Text", {24, 24, 0, 0});
        SceneNodes::AddLabel(caption,
                             "Game " + std::to_string(100 + i) +
                                 "   <color=#FEDB39>19:" + std::to_string(10 + i * 5) + "</color>",
                             Theme::BODY, Theme::TEXT, false, Alignment::MiddleLeft);
    }
    // The position is a share of the scrollable range, so it is set after the rows that create
    // this range.
    scroll->SetVerticalNormalizedPosition(0.7f);

    // Pictures.
    engine::Node* balls = Section(gallery, "Balls", {1400, 130}, {460, 250});
    engine::Node* ballRow = Row(balls, 60, 84, 6);
    const char* colors[] = {"blue", "red", "white", "green", "purple"};
    for (int i = 0; i < 5; ++i) {
        // The numbers are 7, 22, 37, 52 and 67, one from each run of fifteen, and the colour word
        // doubles as the node name.
        PrefabBall(ballRow, colors[i], 7 + i * 15, colors[i], 84);
    }
    engine::Node* safeRow = Row(balls, 150, 84, 6);
    for (const char* color : {"blue", "red", "white", "green", "other"}) {
        Picture(safeRow, std::string("ball-safe-") + color, 84);
    }

    engine::Node* emojis = Section(gallery, "Emojis", {1400, 400}, {460, 290});
    engine::Node* grid = SceneNodes::Place(emojis, "Grid", {0.5f, 1}, {0, -60}, {412, 210});
    auto* layout = grid->AddComponent<engine::GridLayoutGroup>();
    // Eight cells of 46 with seven gaps of 6 take 410 of the 412 width. Four rows with gaps of 8
    // take 208 of the 210 height, so the grid has room for 32 emojis.
    layout->SetCellSize({46, 46});
    layout->SetSpacing({6, 8});
    layout->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    layout->SetConstraintCount(8);
    for (const auto& emoji : Pictures::Get().Emojis()) {
        engine::Node* cell = grid->AddChild(emoji->name);
        SceneNodes::AddImage(cell, emoji)->SetRaycastTarget(false);
    }

    engine::Node* icons = Section(gallery, "Markers, icons, backgrounds", {1400, 710}, {460, 330});
    engine::Node* markerRow = Row(icons, 60, 64, 8);
    Picture(markerRow, "marker-dot", 50, Theme::PRIMARY_FROM);
    Picture(markerRow, "marker-ring", 50, Theme::ACCENT);
    Picture(markerRow, "marker-star", 50, Theme::SUCCESS);
    Picture(markerRow, "icon-dollar", 50);
    Picture(markerRow, "icon-chip", 50);
    Picture(markerRow, "gold-ball", 44);
    Picture(markerRow, "icon-host", 60);
    engine::Node* backgroundRow = Row(icons, 150, 80, 8);
    // Background ids start at 1. Five thumbnails of 76 with four gaps of 8 fill the row's 412
    // exactly, so a sixth needs smaller thumbnails.
    for (int i = 1; i <= 5; ++i) {
        engine::Node* thumb = backgroundRow->AddChild("background-" + std::to_string(i));
        thumb->Rect().SetSizeDelta({76, 76});
        SceneNodes::AddImage(thumb, Pictures::Get().Background(i))->SetRaycastTarget(false);
    }
    engine::Node* buttonsRow = Row(icons, 248, 56, 10);
    Picture(buttonsRow, "checkbox-on", 44);
    Picture(buttonsRow, "checkbox", 44, Color::White().WithAlpha(0.3f));
    Picture(buttonsRow, "arrow-down", 40, Theme::ACCENT);
    Picture(buttonsRow, "glow", 56, Theme::ACCENT);
    Picture(buttonsRow, "loader-ring", 48);
    return gallery;
}
