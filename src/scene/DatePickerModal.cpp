/*
 * Shows a modal card on which a date is set by stepping day, month and year, and reports the
 * outcome once through a callback. Open ends an earlier modal, brings the start date into range,
 * builds the nodes and fills in the texts. The arrows go through Step, which changes shown_ and
 * calls Refresh, so the labels merely mirror that one date. OK, Cancel and being hidden from
 * outside all end in Finish, and modal_ being set is what marks the picker as open.
 */
#include "scene/DatePickerModal.h"

#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"
#include "scene/Pictures.h"
#include "scene/PixelCanvas.h"
#include "scene/Prefabs.h"
#include "scene/SceneNodes.h"
#include "scene/Theme.h"
#include "shell/SoundManager.h"
#include "shell/Utility.h"

#include <algorithm>
#include <chrono>
#include <utility>

using engine::Alignment;
using engine::Color;

namespace {

constexpr float CARD_WIDTH = Theme::POPUP_WIDTH;
constexpr float CARD_HEIGHT = 600;
constexpr float COLUMN_TOP = -128; // from the card's top edge
// Holds the parts stacked in BuildColumn: caption 0 to 40, up button 52 to 124, value 136 to 224,
// down button 236 to 308, with gaps of 12. From 128 below the card's top the column ends at 438,
// leaving 162 of the 600 for the answers.
constexpr float COLUMN_HEIGHT = 310;
constexpr float STEP_BUTTON = 72;

// Tells its owner when the modal's node stops being shown, whatever closed it.
class ModalWatch final : public engine::Behaviour {
public:
    std::function<void()> onHidden;

protected:
    void OnDisable() override {
        // Emptied before the call, so the callback runs at most once even if it leads to the node
        // being destroyed and disabled again.
        if (auto hidden = std::exchange(onHidden, nullptr)) {
            hidden();
        }
    }
};

void ClickSound() {
    if (SoundManager::Instance != nullptr) {
        SoundManager::Instance->MouseClick1();
    }
}

// The shared down chevron mirrored, drawn the same way (a turned image is not drawn turned
// at exactly half a turn, so the up arrow is a picture of its own).
std::shared_ptr<const engine::Sprite> UpArrow() {
    // Drawn on the first call and shared by later ones. The tip at y 11 lies above the ends at y
    // 21, since y grows downwards on this canvas.
    static const std::shared_ptr<const engine::Sprite> sprite = [] {
        PixelCanvas arrow(32, 32);
        arrow.Line(7, 21, 16, 11, 4.5f, Color::White());
        arrow.Line(16, 11, 25, 21, 4.5f, Color::White());
        auto made = std::make_shared<engine::Sprite>();
        made->name = "arrow-up";
        made->texture = arrow.ToTexture();
        return made;
    }();
    return sprite;
}

// A round step button on the white card: a faint disc with a dark chevron.
engine::Button* StepButton(engine::Node* parent, const std::string& name, bool pointsUp) {
    engine::Button* button =
        PrefabIconButton(parent, name, "arrow-down", {STEP_BUTTON, STEP_BUTTON});
    engine::Node* node = button->GetNode();
    node->GetComponent<engine::Image>()->SetColor(Theme::POPUP_TEXT.WithAlpha(0.08f));
    // Relies on the prefab giving its button a child named "Icon" that carries an image.
    auto* icon = node->FindChild("Icon")->GetComponent<engine::Image>();
    icon->SetColor(Theme::POPUP_TEXT);
    if (pointsUp) {
        icon->SetSprite(UpArrow());
    }
    return button;
}

// Uses local time, so the last year on offer changes at the user's own midnight.
int ThisYear() {
    return Utility::ToLocal(std::chrono::system_clock::now()).year;
}

std::string TwoDigits(int value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}

} // namespace

DatePickerModal::~DatePickerModal() {
    // Also here: a component that never woke gets no OnDestroy.
    if (DatePicker::Current() == this) {
        DatePicker::SetCurrent(nullptr);
    }
}

void DatePickerModal::OnDestroy() {
    // Another picker may have registered itself since, and its entry must stay.
    if (DatePicker::Current() == this) {
        DatePicker::SetCurrent(nullptr);
    }
    // The scene is going away: whoever opened the modal may be gone already, so the pending
    // callback is dropped rather than called into a half-destroyed scene.
    onClosed_ = nullptr;
    engine::Node* modal = modal_.Get();
    // Reset before the node is destroyed: the watch compares modal_ with its node and so does not
    // treat this as a Cancel.
    modal_.Reset();
    engine::Destroy(modal);
}

// Years divisible by 100 are leap years only when 400 divides them too: 2000 has a 29 February,
// 1900 has not. A month outside 1 to 12 counts as the nearest valid one.
int DatePickerModal::DaysInMonth(int year, int month) {
    static constexpr std::array<int, 12> DAYS{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (month == 2 && leap) {
        return 29;
    }
    return DAYS[static_cast<std::size_t>(std::clamp(month, 1, 12) - 1)];
}

// The reference stays valid after the call, as the names are static. Month 0 gives January and 13
// gives December.
const std::string& DatePickerModal::MonthName(int month) {
    static const std::array<std::string, 12> NAMES{"January",   "February", "March",    "April",
                                                   "May",       "June",     "July",     "August",
                                                   "September", "October",  "November", "December"};
    return NAMES[static_cast<std::size_t>(std::clamp(month, 1, 12) - 1)];
}

// An earlier caller still waiting gets its callback with no date before the new one is stored.
void DatePickerModal::Open(PickedDate start,
                           std::function<void(std::optional<PickedDate>)> onClosed) {
    // The earlier modal ends first, so its leftover is gone before the new one exists.
    Finish(std::nullopt);

    // Keeps the range valid for the clamps even if the clock reports a year before FIRST_YEAR.
    lastYear_ = std::max(ThisYear(), FIRST_YEAR);
    shown_.year = std::clamp(start.year, FIRST_YEAR, lastYear_);
    shown_.month = std::clamp(start.month, 1, 12);
    // The day comes last because its limit depends on the corrected year and month: 31 February
    // 2023 becomes 28 February.
    shown_.day = std::clamp(start.day, 1, DaysInMonth(shown_.year, shown_.month));
    onClosed_ = std::move(onClosed);

    engine::Node* parent = canvas ? canvas.Get() : GetNode();
    Build(parent);
    Refresh();
}

void DatePickerModal::Build(engine::Node* parent) {
    engine::Node* node = SceneNodes::Stretch(parent, Utility::DATE_PICKER_OBJECT);
    // A sibling index means something only under the same parent. Taking the popup's index places
    // the modal in front of it in the order, so the popup comes after.
    if (popup && popup->Parent() == parent) {
        node->SetSiblingIndex(popup->GetSiblingIndex());
    }
    // Has to be set before the modal can be hidden, since the watch below acts only while modal_
    // is its own node.
    modal_ = node;
    SceneNodes::AddImage(node, nullptr, Theme::VEIL); // blocks the screens below

    engine::Node* card = PrefabPopupCard(node, "Card", {CARD_WIDTH, CARD_HEIGHT});
    PrefabPopupTitleBar(card, "Date of birth", CARD_WIDTH);

    // The indexes are fixed by Refresh: 0 is the day, 1 the month, 2 the year. The columns span
    // -400 to -180, -150 to 150 and 180 to 400, leaving gaps of 30.
    columns_[0] = BuildColumn(card, "Day", "Day", -290, 220, Part::Day);
    columns_[1] = BuildColumn(card, "Month", "Month", 0, 300, Part::Month);
    columns_[2] = BuildColumn(card, "Year", "Year", 290, 220, Part::Year);

    engine::Node* buttons = SceneNodes::Place(card, "Buttons", {0.5f, 0}, {0, 0},
                                              {CARD_WIDTH, Theme::POPUP_BUTTON_ROW_HEIGHT});
    constexpr engine::Vec2 answer{Theme::POPUP_ANSWER_WIDTH, Theme::BUTTON_HEIGHT};
    engine::Button* ok = PrefabPrimaryButton(buttons, "BtnOk", "OK", answer);
    ok->GetNode()->Rect().SetAnchoredPosition({Theme::POPUP_ANSWER_OFFSET, 0});
    engine::Button* cancel = PrefabSecondaryButton(buttons, "BtnCancel", "CANCEL", answer, true);
    cancel->GetNode()->Rect().SetAnchoredPosition({-Theme::POPUP_ANSWER_OFFSET, 0});
    ok->onClick.Add(this, [this] {
        ClickSound();
        // The date is copied into the argument, so the callback receives a value of its own.
        Finish(shown_);
    });
    cancel->onClick.Add(this, [this] {
        ClickSound();
        Finish(std::nullopt);
    });

    // Closed from outside (a screen change closing every canvas child): that is a Cancel.
    auto* watch = node->AddComponent<ModalWatch>();
    watch->onHidden = [self = engine::Weak<DatePickerModal>(this), node] {
        // The picker may be gone by now, or may already show a newer modal that the old node must
        // not close. After a normal Finish modal_ is empty, so nothing happens here.
        if (self && !self->IsDestroyed() && self->modal_.Get() == node) {
            self->Finish(std::nullopt);
        }
    };
}

DatePickerModal::Column DatePickerModal::BuildColumn(engine::Node* card, const std::string& name,
                                                     const std::string& caption, float x,
                                                     float width, Part part) {
    engine::Node* column =
        SceneNodes::Place(card, name, {0.5f, 1}, {x, COLUMN_TOP}, {width, COLUMN_HEIGHT});
    engine::Node* captionNode =
        SceneNodes::Place(column, "Caption", {0.5f, 1}, {0, 0}, {width, 40});
    SceneNodes::AddLabel(captionNode, caption, Theme::SMALL, Theme::POPUP_TEXT.WithAlpha(0.65f),
                         true);

    Column result;
    result.up = StepButton(column, "BtnUp", true);
    // Anchor and pivot both move to the top centre, so the offset of -52 is measured from the
    // column's top to the button's top.
    result.up->GetNode()->Rect().SetAnchors({0.5f, 1}, {0.5f, 1});
    result.up->GetNode()->Rect().SetPivot({0.5f, 1});
    result.up->GetNode()->Rect().SetAnchoredPosition({0, -52});

    engine::Node* valueBox = SceneNodes::Place(column, "Value", {0.5f, 1}, {0, -136}, {width, 88});
    SceneNodes::AddImage(valueBox, Pictures::Get()["field"], Theme::POPUP_TEXT.WithAlpha(0.06f));
    engine::Node* outline = SceneNodes::Stretch(valueBox, "Outline");
    SceneNodes::AddImage(outline, Pictures::Get()["field-outline"], Theme::ACCENT)
        ->SetRaycastTarget(false);
    engine::Node* text = SceneNodes::Stretch(valueBox, "Text", {12, 12, 0, 0});
    // Left empty here; Refresh writes the text once all three columns are stored.
    result.value = SceneNodes::AddLabel(text, "", Theme::TITLE, Theme::POPUP_TEXT, true);
    result.value->SetWrap(false);

    result.down = StepButton(column, "BtnDown", false);
    result.down->GetNode()->Rect().SetAnchors({0.5f, 1}, {0.5f, 1});
    result.down->GetNode()->Rect().SetPivot({0.5f, 1});
    result.down->GetNode()->Rect().SetAnchoredPosition({0, -236});

    result.up->onClick.Add(this, [this, part] {
        ClickSound();
        Step(part, +1);
    });
    result.down->onClick.Add(this, [this, part] {
        ClickSound();
        Step(part, -1);
    });
    return result;
}

void DatePickerModal::Step(Part part, int delta) {
    // After Finish the column pointers are null, so a late click has to stop here.
    if (!modal_) {
        return;
    }
    // Day and month turn round like a wheel; years stop at their ends.
    switch (part) {
    case Part::Day: {
        const int days = DaysInMonth(shown_.year, shown_.month);
        // Adding days keeps the remainder from going negative. In a month of 31 days, 1 stepped
        // down gives (0 - 1 + 31) % 31 + 1 = 31, and 31 stepped up gives 1.
        shown_.day = (shown_.day - 1 + delta + days) % days + 1;
        break;
    }
    case Part::Month:
        // December stepped up gives (11 + 1 + 12) % 12 + 1 = 1; the year stays as it is.
        shown_.month = (shown_.month - 1 + delta + 12) % 12 + 1;
        break;
    case Part::Year:
        shown_.year = std::clamp(shown_.year + delta, FIRST_YEAR, lastYear_);
        break;
    }
    // A new month or year may be too short for the day: 31 January stepped to February becomes 28
    // or 29. The shortened day is kept when stepping on to a longer month.
    shown_.day = std::min(shown_.day, DaysInMonth(shown_.year, shown_.month));
    Refresh();
}

void DatePickerModal::Refresh() {
    if (!modal_) {
        return;
    }
    columns_[0].value->SetText(TwoDigits(shown_.day));
    columns_[1].value->SetText(MonthName(shown_.month));
    columns_[2].value->SetText(std::to_string(shown_.year));
    // The arrows go dead at the ends of the range, where Step would leave the year unchanged.
    columns_[2].up->SetInteractable(shown_.year < lastYear_);
    columns_[2].down->SetInteractable(shown_.year > FIRST_YEAR);
}

// A second call finds no modal and returns, so one opening gives at most one answer.
void DatePickerModal::Finish(std::optional<PickedDate> result) {
    engine::Node* modal = modal_.Get();
    if (modal == nullptr) {
        return;
    }
    modal_.Reset();
    // These point at widgets inside the node destroyed below and must not outlive it.
    columns_ = {};
    // Taken into a local first, because the callback may call Open again, which stores a new
    // callback in the member.
    auto onClosed = std::move(onClosed_);
    // A moved-from std::function is not guaranteed to be empty, so it is cleared explicitly.
    onClosed_ = nullptr;
    engine::Destroy(modal);
    if (onClosed) {
        // Runs last, when the picker is already in its closed state and can be opened again from
        // inside the callback.
        onClosed(result);
    }
}
