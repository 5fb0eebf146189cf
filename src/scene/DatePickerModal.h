#pragma once
// The date picker of the screen design: a modal over the canvas with a veil that blocks the
// screens below, a white card titled "Date of birth", day, month and year columns with up and
// down buttons, and OK and Cancel. OK reports the shown date, Cancel reports nothing; the
// callback runs once however the modal ends (OK, Cancel, a second Open, or its node being
// closed from outside). The modal's node is made at Open and destroyed when it ends.
//
// Node tree of the open modal (names the front end and the tests find it by):
//   MobileDateTimePicker/Card/{Day,Month,Year}/{BtnUp,Value,BtnDown}
//   MobileDateTimePicker/Card/Buttons/{BtnOk,BtnCancel}

#include "engine/Behaviour.h"
#include "engine/Weak.h"
#include "platform/DatePicker.h"

#include <array>
#include <functional>
#include <optional>
#include <string>

namespace engine {
class Node;
class Button;
class Label;
} // namespace engine

class DatePickerModal : public engine::Behaviour, public DatePicker {
public:
    static constexpr int FIRST_YEAR = 1900;

    // Where the modal's node goes (this component's node when empty), and the canvas child
    // it is placed just below, so that a message popup stays in front of it.
    engine::Weak<engine::Node> canvas;
    engine::Weak<engine::Node> popup;

    ~DatePickerModal() override;

    void Open(PickedDate start, std::function<void(std::optional<PickedDate>)> onClosed) override;

    bool IsOpen() const { return static_cast<bool>(modal_); }
    // The date the columns show (meaningful while open).
    PickedDate Shown() const { return shown_; }

    static int DaysInMonth(int year, int month);
    // "January" .. "December".
    static const std::string& MonthName(int month);

protected:
    void OnDestroy() override;

private:
    struct Column {
        engine::Button* up = nullptr;
        engine::Button* down = nullptr;
        engine::Label* value = nullptr;
    };
    enum class Part { Day, Month, Year };

    void Build(engine::Node* parent);
    Column BuildColumn(engine::Node* card, const std::string& name, const std::string& caption,
                       float x, float width, Part part);
    void Step(Part part, int delta);
    void Refresh();
    // Ends the open modal: its node goes, then the callback runs with `result`.
    void Finish(std::optional<PickedDate> result);

    PickedDate shown_;
    int lastYear_ = FIRST_YEAR;
    std::function<void(std::optional<PickedDate>)> onClosed_;
    engine::Weak<engine::Node> modal_;
    // Widgets of the open modal; they live exactly as long as `modal_`.
    std::array<Column, 3> columns_{};
};
