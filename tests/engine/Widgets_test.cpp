/*
 * Drives the widgets through their own methods and checks both the state they end in and the
 * notifications they send. Listeners append to a local list or count, so one comparison at the end
 * shows the order of the events and that no extra one came. Only the fitter and fade tests run
 * frames; the others expect a change to take effect within the call.
 */
#include "TestEngine.h"
#include "engine/Time.h"
#include "engine/Widgets.h"

#include <string>
#include <vector>

namespace enginetest {
namespace {

using engine::InputField;

class Widgets : public EngineTest {
protected:
    // Gives each widget a node of its own under the root, so closing or destroying one leaves the
    // others alone.
    template <class T> T* Make(const char* name) {
        return Root()->AddChild(name)->AddComponent<T>();
    }
};

TEST_F(Widgets, ButtonClicksOnlyWhenItTakesInput) {
    auto* button = Make<engine::Button>("Button");
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    EXPECT_TRUE(button->Click());
    button->SetInteractable(false);
    EXPECT_FALSE(button->Click());
    button->SetInteractable(true);
    // The group sits on the button's own node and blocks it even though the button itself is
    // interactable: both have to allow input.
    auto* group = button->GetNode()->AddComponent<engine::CanvasGroup>();
    group->SetInteractable(false);
    EXPECT_FALSE(button->Click());
    group->SetEnabled(false); // a disabled group has no say
    EXPECT_TRUE(button->Click());
    button->GetNode()->SetActive(false);
    EXPECT_FALSE(button->Click());
    // The two clicks that returned true are the first one and the one made under the disabled
    // group; refused clicks must not reach the listener.
    EXPECT_EQ(clicks, 2);
}

TEST_F(Widgets, ToggleNotifiesOnlyOnRealChanges) {
    auto* toggle = Make<engine::Toggle>("Toggle");
    auto* mark = toggle->GetNode()->AddChild("Mark")->AddComponent<engine::Image>();
    toggle->SetCheckMark(mark);
    std::vector<bool> changes;
    toggle->onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
    toggle->SetIsOn(true);
    toggle->SetIsOn(true);
    EXPECT_EQ(mark->FadeAlpha(), 1);
    // Moves the check mark without telling the listener. It also leaves the toggle off, so the
    // Click below turns it on and counts as a change.
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_EQ(mark->FadeAlpha(), 0);
    EXPECT_TRUE(toggle->Click());
    toggle->SetInteractable(false);
    EXPECT_FALSE(toggle->Click());
    EXPECT_TRUE(toggle->IsOn());
    // One entry comes from the first SetIsOn and one from Click. The repeated set, the silent set
    // and the refused click add nothing.
    EXPECT_EQ(changes, (std::vector<bool>{true, true}));
}

TEST_F(Widgets, InputFieldFiltersByContentTypeAndLimit) {
    struct Case {
        InputField::ContentType type;
        int limit;
        std::string typed;
        std::string kept;
        std::string shown;
    };
    using T = InputField::ContentType;
    // A limit of 0 means no limit, and the limit counts what is kept, not what is typed: the Pin
    // case drops the letter and the dash from 12a3-456 and is full after 1234. The integer case
    // keeps a minus sign only at the start, the decimal case keeps one point, and the address case
    // drops a second dot in a row and a second @.
    const std::vector<Case> cases = {
        {T::Standard, 0, "two\nlines", "twolines", "twolines"},
        {T::Pin, 4, "12a3-456", "1234", "****"},
        {T::IntegerNumber, 0, "-12-3x", "-123", "-123"},
        {T::DecimalNumber, 0, "-1.2.5", "-1.25", "-1.25"},
        {T::EmailAddress, 0, "a..b@c@d.no", "a.b@cd.no", "a.b@cd.no"},
        {T::Password, 3, "s\xC3\xA6r\xC3\xB8x", "s\xC3\xA6r", "***"}, // limit counts characters
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        auto* field = Make<InputField>("Field");
        field->SetContentType(c.type);
        field->SetCharacterLimit(c.limit);
        field->SetText(c.typed);
        EXPECT_EQ(field->Text(), c.kept);
        // Pin and Password show one star for each character, not for each byte: the kept password
        // is 4 bytes long but 3 characters, so it shows 3 stars.
        EXPECT_EQ(field->DisplayText(), c.shown);
        engine::Destroy(field->GetNode());
    }
}

TEST_F(Widgets, InputFieldNotifyTypingFocusAndSubmit) {
    auto* field = Make<InputField>("Name");
    auto* other = Make<InputField>("Other");
    auto* label = field->GetNode()->AddChild("Text")->AddComponent<engine::Label>();
    engine::Node* placeholder = field->GetNode()->AddChild("Placeholder");
    field->SetTextComponent(label);
    field->SetPlaceholder(placeholder);
    std::vector<std::string> events;
    field->onValueChanged.AddListener(
        [&](const std::string& t) { events.push_back("value:" + t); });
    field->onEndEdit.AddListener([&](const std::string& t) { events.push_back("end:" + t); });
    field->onSubmit.AddListener([&](const std::string& t) { events.push_back("submit:" + t); });

    // Sends no event, yet the label and the placeholder must follow at once.
    field->SetTextWithoutNotify("Kari");
    EXPECT_EQ(label->Text(), "Kari");
    EXPECT_FALSE(placeholder->ActiveSelf());
    field->SetText("Kari"); // unchanged: no notice
    field->TypeText("x");   // not focused: ignored
    field->ActivateInputField();
    field->TypeText("n");
    field->Backspace();
    other->ActivateInputField(); // takes the focus away
    EXPECT_TRUE(other->IsFocused());
    field->ActivateInputField();
    // Submitting sends the submit event first, then the end of the edit, and gives up the focus.
    field->Submit();
    EXPECT_EQ(InputField::Focused(), nullptr);
    // SetText works without the focus, unlike TypeText, and an empty text brings the placeholder
    // back.
    field->SetText("");
    EXPECT_TRUE(placeholder->ActiveSelf());
    EXPECT_EQ(events, (std::vector<std::string>{"value:Karin", "value:Kari", "end:Kari",
                                                "submit:Kari", "end:Kari", "value:"}));
}

TEST_F(Widgets, DropdownClampsAndNotifiesOnChanges) {
    auto* dropdown = Make<engine::Dropdown>("Servers");
    auto* caption = dropdown->GetNode()->AddChild("Caption")->AddComponent<engine::Label>();
    dropdown->SetCaptionLabel(caption);
    std::vector<int> changes;
    dropdown->onValueChanged.AddListener([&](int v) { changes.push_back(v); });
    dropdown->SetValue(2); // no options: nothing to choose
    dropdown->AddOptions({"Custom", "Production", "Staging", "Development"});
    EXPECT_EQ(caption->Text(), "Custom");
    dropdown->SetValueWithoutNotify(2);
    EXPECT_EQ(caption->Text(), "Staging");
    // Four options make 3 the last index, so 9 is clamped to 3. That differs from the silently set
    // 2 and is reported once; setting 3 again is no change.
    dropdown->SetValue(9);
    EXPECT_EQ(dropdown->Value(), 3);
    dropdown->SetValue(3);
    dropdown->Show();
    // Choosing sets the value, reports it and closes the list.
    dropdown->Choose(0);
    EXPECT_FALSE(dropdown->IsExpanded());
    // The value is already 0 here, so clearing empties the caption without another notification.
    dropdown->ClearOptions();
    EXPECT_EQ(dropdown->Value(), 0);
    EXPECT_EQ(caption->Text(), "");
    EXPECT_EQ(changes, (std::vector<int>{3, 0}));
}

TEST_F(Widgets, ContentSizeFitterAsksForAMeasureWhenSwitchedBackOn) {
    auto* fitter = Make<engine::ContentSizeFitter>("Content");
    // A new fitter asks for a measure at once. After the request is cleared, a frame alone must
    // not raise it again, but enabling the fitter or changing its fit mode does.
    EXPECT_TRUE(fitter->NeedsMeasure());
    fitter->ClearNeedsMeasure();
    Frame();
    EXPECT_FALSE(fitter->NeedsMeasure());
    fitter->SetEnabled(false);
    fitter->SetEnabled(true);
    EXPECT_TRUE(fitter->NeedsMeasure());
    fitter->ClearNeedsMeasure();
    fitter->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    EXPECT_TRUE(fitter->NeedsMeasure());
}

TEST_F(Widgets, CrossFadeOnRealTimeIgnoresAPausedGameClock) {
    auto* label = Make<engine::Label>("Number");
    label->SetFadeAlpha(0.2f);
    engine::Time::SetTimeScale(0);
    label->CrossFadeAlpha(1, 0.2, true);
    Frame(6);
    // 6 frames are 0.1 s, half of the fade, so the alpha is 0.2 + 0.8 * 0.5 = 0.6.
    EXPECT_NEAR(label->FadeAlpha(), 0.6f, 1e-4);
    Frame(6);
    EXPECT_FLOAT_EQ(label->FadeAlpha(), 1);
    label->CrossFadeAlpha(0, 0.2, false); // game time: paused
    // 12 frames would cover the whole 0.2 s if game time were moving.
    Frame(12);
    EXPECT_FLOAT_EQ(label->FadeAlpha(), 1);
    label->GetNode()->SetActive(false);
    label->CrossFadeAlpha(0.3f, 0.2, true); // not on screen: at once
    EXPECT_FLOAT_EQ(label->FadeAlpha(), 0.3f);
}

TEST_F(Widgets, ScrollPositionIsClampedAndNotified) {
    auto* scroll = Make<engine::ScrollRect>("Scroll");
    std::vector<engine::Vec2> moves;
    scroll->onValueChanged.AddListener([&](engine::Vec2 p) { moves.push_back(p); });
    // This counts as a change, so the position does not start at {0, 0}. The -3 that follows is
    // clamped to 0 and changes nothing, and 1.5 is reported as the clamped 1.
    scroll->SetNormalizedPosition({0, 0});
    scroll->SetVerticalNormalizedPosition(-3);
    scroll->SetNormalizedPosition({0, 1.5f});
    EXPECT_EQ(moves, (std::vector<engine::Vec2>{{0, 0}, {0, 1}}));
    // With no viewport set, the scroll's own node serves as one.
    EXPECT_EQ(scroll->Viewport(), scroll->GetNode());
}

} // namespace
} // namespace enginetest
