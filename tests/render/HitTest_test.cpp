#include "FakeMeasurer.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Widgets.h"
#include "render/InputRouter.h"
#include "render/SceneRenderer.h"
#include "engine/Texture.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using engine::Node;

class HitTest : public ::testing::Test {
protected:
    engine::Engine engine;
    FakeMeasurer font;
    render::SceneRenderer renderer{font};
    render::InputRouter input{renderer};
    Node* canvas = engine.Root()->AddChild("Canvas");

    void SetUp() override { canvas->Rect().SetSizeDelta({1920, 1080}); }

    // A node whose rectangle is (x, y, w, h) from the canvas's top-left, y down.
    Node* At(Node* parent, const char* name, float x, float y, float w, float h) {
        Node* node = parent->AddChild(name);
        node->Rect().SetAnchors({0, 1}, {0, 1});
        node->Rect().SetPivot({0, 1});
        node->Rect().SetAnchoredPosition({x, -y});
        node->Rect().SetSizeDelta({w, h});
        return node;
    }
    engine::Button* ButtonAt(Node* parent, const char* name, float x, float y, float w, float h) {
        Node* node = At(parent, name, x, y, w, h);
        node->AddComponent<engine::Image>();
        return node->AddComponent<engine::Button>();
    }
    render::HitResult Hit(float x, float y) {
        renderer.Prepare(canvas);
        return renderer.HitTest({x, y});
    }
    void Click(float x, float y) {
        renderer.Prepare(canvas);
        input.PointerDown({x, y});
        input.PointerUp({x, y});
    }
};

TEST_F(HitTest, TopMostInteractableControlWins) {
    engine::Button* below = ButtonAt(canvas, "Below", 100, 100, 200, 100);
    engine::Button* above = ButtonAt(canvas, "Above", 150, 120, 50, 50);
    // A label inside a button passes the click to the button.
    Node* caption = At(above->GetNode(), "Caption", 0, 0, 50, 50);
    caption->AddComponent<engine::Label>()->SetText("Go");

    EXPECT_EQ(Hit(160, 130).control, above);
    EXPECT_EQ(Hit(110, 110).control, below);
    EXPECT_EQ(Hit(10, 10).node, nullptr);

    // Inactive and non-interactable controls are skipped: the one below takes the point.
    above->GetNode()->SetActive(false);
    EXPECT_EQ(Hit(160, 130).control, below);
    above->GetNode()->SetActive(true);
    above->SetInteractable(false);
    EXPECT_EQ(Hit(160, 130).control, below);

    // A plain graphic on top blocks (the popup's veil); one that is no raycast target or is
    // in a group that does not block lets the point through.
    Node* veil = At(canvas, "Veil", 0, 0, 1920, 1080);
    auto* veilImage = veil->AddComponent<engine::Image>();
    render::HitResult hit = Hit(110, 110);
    EXPECT_EQ(hit.node, veil);
    EXPECT_EQ(hit.control, nullptr);
    veilImage->SetRaycastTarget(false);
    EXPECT_EQ(Hit(110, 110).control, below);
    veilImage->SetRaycastTarget(true);
    veil->AddComponent<engine::CanvasGroup>()->SetBlocksRaycasts(false);
    EXPECT_EQ(Hit(110, 110).control, below);
}

TEST_F(HitTest, MasksClipTheirChildrenAndScaledNodesHitWhereDrawn) {
    Node* view = At(canvas, "View", 0, 0, 100, 100);
    view->AddComponent<engine::Mask>();
    engine::Button* inside = ButtonAt(view, "Row", 0, 50, 100, 100); // half outside the view
    EXPECT_EQ(Hit(50, 75).control, inside);
    EXPECT_EQ(Hit(50, 125).control, nullptr);

    engine::Button* scaled = ButtonAt(canvas, "Scaled", 500, 500, 100, 100);
    scaled->GetNode()->Rect().SetLocalScale({2, 2, 1});
    EXPECT_EQ(Hit(690, 690).control, scaled); // pivot top-left: it grows right and down
}

TEST_F(HitTest, ClicksLinksAndScrollingReachTheWidgets) {
    int clicks = 0;
    engine::Button* button = ButtonAt(canvas, "Button", 0, 0, 100, 100);
    button->onClick.AddListener([&] { ++clicks; });
    Click(50, 50);
    EXPECT_EQ(clicks, 1);
    // Pressed on the button, released elsewhere: no click.
    renderer.Prepare(canvas);
    input.PointerDown({50, 50});
    input.PointerUp({500, 500});
    EXPECT_EQ(clicks, 1);

    // A link under the pointer (10 units a character at size 20: "go " is 30 wide).
    Node* text = At(canvas, "Text", 300, 0, 400, 40);
    auto* label = text->AddComponent<engine::Label>();
    label->SetFontSize(20);
    label->SetAlignment(engine::Alignment::UpperLeft);
    label->SetText("go <link=terms>terms</link>");
    std::string linked;
    label->onLinkClicked.AddListener([&](std::string id) { linked = std::move(id); });
    FakeMeasurer painter;
    renderer.Render(canvas, painter); // lays the text out
    EXPECT_EQ(renderer.HitTest({340, 10}).linkId, "terms");
    EXPECT_EQ(renderer.HitTest({310, 10}).linkId, "");
    input.PointerDown({340, 10});
    input.PointerUp({340, 10});
    EXPECT_EQ(linked, "terms");

    // Dragging inside a scroll view scrolls it and does not click what was under the press.
    Node* view = At(canvas, "List", 1000, 0, 200, 100);
    view->AddComponent<engine::Image>();
    Node* content = view->AddChild("Content");
    content->Rect().SetAnchors({0, 1}, {1, 1});
    content->Rect().SetPivot({0.5f, 1});
    content->Rect().SetSizeDelta({0, 500});
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->SetContent(content);
    engine::Button* row = ButtonAt(content, "Row", 0, 0, 200, 50);
    int rowClicks = 0;
    row->onClick.AddListener([&] { ++rowClicks; });
    renderer.Prepare(canvas);
    input.PointerDown({1100, 80});
    input.PointerMove({1100, 40});
    input.PointerUp({1100, 40});
    EXPECT_EQ(rowClicks, 0);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1 - 40.0f / 400.0f, 1e-4f);
    input.Wheel({1100, 50}, -2); // 2 steps of 30 units towards the bottom
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1 - 100.0f / 400.0f, 1e-4f);
}

TEST_F(HitTest, InputFieldTakesFocusTypingAndKeys) {
    Node* node = At(canvas, "Field", 0, 0, 400, 60);
    node->AddComponent<engine::Image>();
    Node* textNode = At(node, "Text", 0, 0, 400, 60);
    auto* text = textNode->AddComponent<engine::Label>();
    auto* field = node->AddComponent<engine::InputField>();
    field->SetTextComponent(text);
    field->SetCharacterLimit(8);
    std::string ended;
    field->onEndEdit.AddListener([&](std::string value) { ended = std::move(value); });

    input.TextInput("ignored"); // no focus yet
    Click(10, 10);
    ASSERT_TRUE(field->IsFocused());
    input.TextInput("héllo");
    input.KeyDown(engine::Key::Backspace);
    input.KeyUp(engine::Key::Backspace);
    input.Paste(" wo\nrld");
    EXPECT_EQ(field->Text(), "héll wo "); // one line, cut at 8 characters (not bytes)
    field->SetContentType(engine::InputField::ContentType::Password);
    EXPECT_EQ(text->Text(), "********");

    // Enter ends the edit and reaches the engine as a key.
    input.KeyDown(engine::Key::Enter);
    engine.Tick(0.016);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, "héll wo ");
    input.KeyUp(engine::Key::Enter);

    // A click elsewhere also ends editing.
    Click(10, 10);
    ASSERT_TRUE(field->IsFocused());
    Click(900, 900);
    EXPECT_FALSE(field->IsFocused());
}

TEST_F(HitTest, TabAndEnterReachTheEngineAsKeys) {
    struct KeyWatcher : engine::Behaviour {
        int tabs = 0;
        int enters = 0;
        void Update() override {
            tabs += engine::Input::GetKeyDown(engine::Key::Tab) ? 1 : 0;
            enters += engine::Input::GetKeyDown(engine::Key::Enter) ? 1 : 0;
        }
    };
    auto* watcher = canvas->AddComponent<KeyWatcher>();
    input.KeyDown(engine::Key::Tab);
    engine.Tick(0.016);
    input.KeyUp(engine::Key::Tab);
    input.KeyDown(engine::Key::Enter);
    engine.Tick(0.016);
    engine.Tick(0.016); // held, not pressed again
    EXPECT_EQ(watcher->tabs, 1);
    EXPECT_EQ(watcher->enters, 1);
}

TEST_F(HitTest, DropdownOpensAndChoosesFromItsList) {
    Node* node = At(canvas, "Dropdown", 100, 100, 300, 60);
    node->AddComponent<engine::Image>();
    auto* dropdown = node->AddComponent<engine::Dropdown>();
    dropdown->AddOptions({"One", "Two", "Three"});
    int changed = -1;
    dropdown->onValueChanged.AddListener([&](int value) { changed = value; });
    Click(150, 120);
    ASSERT_TRUE(dropdown->IsExpanded());
    // Rows of 60 start 12 below the dropdown (100 + 60 + 12): the second is at 232..292.
    Click(150, 250);
    EXPECT_EQ(changed, 1);
    EXPECT_FALSE(dropdown->IsExpanded());
}

TEST(SceneRendererTurns, PicturesTurnedByAnyAngleAreDrawnTurned) {
    engine::Engine engine;
    FakeMeasurer painter;
    render::SceneRenderer renderer{painter};
    Node* canvas = engine.Root()->AddChild("Canvas");
    canvas->Rect().SetSizeDelta({1920, 1080});
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->texture = std::make_shared<engine::Texture>(4, 4);
    for (const float degrees : {0.0f, 90.0f, 180.0f, 270.0f}) {
        Node* arrow = canvas->AddChild("Arrow");
        arrow->Rect().SetSizeDelta({40, 40});
        arrow->Rect().SetLocalEulerAngles({0, 0, degrees});
        arrow->AddComponent<engine::Image>()->SetSprite(sprite);
        painter.angles.clear();
        renderer.Render(canvas, painter);
        ASSERT_EQ(painter.angles.size(), 1u) << degrees;
        const float drawn = std::fmod(painter.angles.front() + 360.0f, 360.0f);
        // Layout angles turn counter-clockwise (y up); the canvas turns clockwise (y down).
        EXPECT_NEAR(drawn, std::fmod(360.0f - degrees, 360.0f), 0.01f) << degrees;
        engine::Destroy(arrow);
        engine.Tick(0.016);
    }
}

} // namespace

