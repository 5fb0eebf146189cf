/*
 * Drives the date picker of a headless shell scene by clicking its buttons and reading its labels,
 * then checks the date or the cancel that is handed back. The fixture builds the scene and offers
 * two ways in: through the utility, which records plain dates, or straight through
 * DatePicker::Current(), where a cancel arrives as an empty optional. Modal, ButtonAt and Shown
 * look their nodes up afresh on each call, since the modal is gone once it closes and a later open
 * must not be read through old pointers. The last test makes its own scene so that it can watch it
 * being destroyed.
 */
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "render/SceneRenderer.h"
#include "render/SdlFrontEnd.h"
#include "scene/DatePickerModal.h"
#include "scene/Pictures.h"
#include "scene/ShellScene.h"
#include "shell/GameAssetData.h"
#include "shell/UIManager.h"
#include "shell/Utility.h"
#include "shell/UtilityMessagePanel.h"
#include "support/HeadlessFrontEnd.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

class DatePickerScene : public ::testing::Test {
protected:
    // Order matters here: scene is built from engine and the address of data, so both come before
    // it. Destruction runs the other way, and the engine is gone before the data it points at.
    GameAssetData data;
    engine::Engine engine;
    ShellScene::Result scene = ShellScene::Build(engine.Root(), &data);
    Utility* utility = engine.Root()->AddChild("Utility")->AddComponent<Utility>();

    // Every date the screens were given, in order.
    std::vector<DateTimeLocal> chosen;

    // A cancel does not reach this callback, so chosen grows by one for each OK and stays as it
    // was otherwise.
    void OpenThroughUtility() {
        utility->OpenDatePicker([this](const DateTimeLocal& date) { chosen.push_back(date); });
    }
    // Null while no picker is open; the tests use that as the sign that the modal was removed.
    engine::Node* Modal() const {
        return engine.Root()->FindDescendant(Utility::DATE_PICKER_OBJECT);
    }
    // Reports with ADD_FAILURE and returns null because the fatal ASSERT macros need a function
    // that returns void. Click checks for that null before it goes on.
    engine::Button* ButtonAt(const std::string& path) const {
        engine::Node* modal = Modal();
        if (modal == nullptr) {
            ADD_FAILURE() << "the picker is not open";
            return nullptr;
        }
        engine::Node* node = modal->Find("Card/" + path);
        if (node == nullptr || node->GetComponent<engine::Button>() == nullptr) {
            ADD_FAILURE() << "no button at " << path;
            return nullptr;
        }
        return node->GetComponent<engine::Button>();
    }
    // Looks the button up again before each press. A count of zero presses nothing, and a press
    // that the button refuses fails the assertion. That failure leaves this helper but not the
    // test that called it.
    void Click(const std::string& path, int times = 1) {
        for (int i = 0; i < times; ++i) {
            engine::Button* button = ButtonAt(path);
            ASSERT_NE(button, nullptr);
            ASSERT_TRUE(button->Click()) << path;
        }
    }
    // The picker must be open, as Modal() is used without a check. A missing label gives a text
    // that matches no expected value, so the comparison fails and shows what went wrong.
    std::string Shown(const std::string& column) const {
        engine::Node* text = Modal()->Find("Card/" + column + "/Value/Text");
        return text != nullptr ? text->GetComponent<engine::Label>()->Text() : "<missing>";
    }
    // Modal() finds one node at most, so leftovers are counted here among the direct children of
    // the canvas.
    int CountModals() const {
        int count = 0;
        for (int i = 0; i < scene.canvas->ChildCount(); ++i) {
            count += scene.canvas->GetChild(i)->Name() == Utility::DATE_PICKER_OBJECT ? 1 : 0;
        }
        return count;
    }
    void Frame() { engine.Tick(1.0 / 60); }
};

// Reads the clock on each call, so the expected upper limit moves on with the calendar instead of
// being a fixed number.
int ThisYear() {
    return Utility::ToLocal(std::chrono::system_clock::now()).year;
}

TEST_F(DatePickerScene, OkReportsTheDateSetWithTheButtonsAndRemovesTheModal) {
    OpenThroughUtility();
    ASSERT_NE(Modal(), nullptr);
    EXPECT_EQ(Shown("Day"), "18");
    EXPECT_EQ(Shown("Month"), "January");
    EXPECT_EQ(Shown("Year"), "2000");

    // From 18 January 2000, two steps up give day 20 and three steps down give 1997. December has
    // 31 days, so the day is not cut on the way.
    Click("Day/BtnUp", 2);
    Click("Month/BtnDown"); // turns round to December, the year stays
    Click("Year/BtnDown", 3);
    EXPECT_EQ(Shown("Day"), "20");
    EXPECT_EQ(Shown("Month"), "December");
    EXPECT_EQ(Shown("Year"), "1997");
    Click("Buttons/BtnOk");

    ASSERT_EQ(chosen.size(), 1u);
    // Months count from 1, so December is 12, and the time of day is all zeros.
    EXPECT_EQ(chosen[0], (DateTimeLocal{1997, 12, 20, 0, 0, 0}));
    EXPECT_EQ(Modal(), nullptr);
    // The modal is already gone before a frame has run; the frame then shows that nothing delayed
    // brings it back or reports the date twice.
    Frame();
    EXPECT_EQ(Modal(), nullptr);
    EXPECT_EQ(chosen.size(), 1u);
}

TEST_F(DatePickerScene, CancelReportsNothingAndRemovesTheModal) {
    OpenThroughUtility();
    // Moves the day to 17 first, so that seeing 18 after the next open proves the dropped choice
    // was not kept.
    Click("Day/BtnDown");
    Click("Buttons/BtnCancel");
    EXPECT_TRUE(chosen.empty());
    EXPECT_EQ(Modal(), nullptr);

    // The picker opens again afresh at the start date.
    OpenThroughUtility();
    EXPECT_EQ(Shown("Day"), "18");
    Click("Buttons/BtnOk");
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0], (DateTimeLocal{2000, 1, 18, 0, 0, 0}));
}

TEST_F(DatePickerScene, ThirtyFirstOfJanuaryThenNextMonthGivesTheLastDayOfFebruary) {
    // The years cover each branch of the leap rule: 2000 divides by 400, 1900 by 100 but not by
    // 400, 2024 and 1996 by 4, and 2023 by none of them.
    const struct {
        int year;
        const char* lastDay;
    } cases[] = {{2000, "29"}, {1900, "28"}, {2024, "29"}, {2023, "28"}, {1996, "29"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        chosen.clear();
        OpenThroughUtility();
        // The picker starts in 2000, so the sign chooses the button and the size the number of
        // presses: 1900 gives -100, which is 100 presses down, and 2000 gives none.
        const int steps = c.year - 2000;
        Click(steps >= 0 ? "Year/BtnUp" : "Year/BtnDown", std::abs(steps));
        // 18 + 13 = 31. The day is set while January is still shown, because February could not
        // hold it.
        Click("Day/BtnUp", 13);
        ASSERT_EQ(Shown("Day"), "31");
        // The day is cut to the length of the new month and does not run over into March.
        Click("Month/BtnUp");
        EXPECT_EQ(Shown("Month"), "February");
        EXPECT_EQ(Shown("Day"), c.lastDay);
        Click("Buttons/BtnOk");
        ASSERT_EQ(chosen.size(), 1u);
        EXPECT_EQ(chosen[0], (DateTimeLocal{c.year, 2, std::stoi(c.lastDay), 0, 0, 0}));
    }
}

TEST_F(DatePickerScene, TheLeapDayFollowsTheYearAndDaysTurnRoundWithinTheMonth) {
    OpenThroughUtility();
    Click("Month/BtnUp");
    Click("Day/BtnUp", 11); // 18 + 11 = 29 February 2000
    ASSERT_EQ(Shown("Day"), "29");
    Click("Day/BtnUp"); // past the month's last day: back to the first
    EXPECT_EQ(Shown("Day"), "01");
    // Turning back from the first uses the length of the month shown, so it lands on 29 and not on
    // 31.
    Click("Day/BtnDown");
    EXPECT_EQ(Shown("Day"), "29");
    // 2001 has no 29 February, so a step of the year has to shorten the day just as a step of the
    // month does.
    Click("Year/BtnUp");
    EXPECT_EQ(Shown("Day"), "28");
    EXPECT_EQ(Shown("Year"), "2001");
    Click("Buttons/BtnOk");
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0], (DateTimeLocal{2001, 2, 28, 0, 0, 0}));
}

TEST_F(DatePickerScene, YearsRunFrom1900ToThisYearAndStopThere) {
    // Both ends run through the same steps: the button that leads to the end, the one that leads
    // away from it, and the year where it stops.
    const struct {
        const char* button;
        const char* other;
        int end;
    } cases[] = {{"Year/BtnUp", "Year/BtnDown", ThisYear()},
                 {"Year/BtnDown", "Year/BtnUp", DatePickerModal::FIRST_YEAR}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        chosen.clear();
        OpenThroughUtility();
        // Presses exactly as often as the end is away from the start year 2000; for 1900 that is
        // 100 times. One press more would be refused and fail inside Click.
        Click(c.button, std::abs(c.end - 2000));
        EXPECT_EQ(Shown("Year"), std::to_string(c.end));
        // At the end the button no longer acts; the other way still does.
        EXPECT_FALSE(ButtonAt(c.button)->Click());
        EXPECT_EQ(Shown("Year"), std::to_string(c.end));
        // Asks whether the button can act instead of pressing it, so that the year reported by OK
        // is still the end itself.
        EXPECT_TRUE(ButtonAt(c.other)->IsInteractable());
        Click("Buttons/BtnOk");
        ASSERT_EQ(chosen.size(), 1u);
        EXPECT_EQ(chosen[0].year, c.end);
    }
}

TEST_F(DatePickerScene, AStartOutsideTheRangeIsBroughtIntoIt) {
    DatePicker* picker = DatePicker::Current();
    ASSERT_NE(picker, nullptr);
    std::vector<std::optional<PickedDate>> results;
    const auto record = [&](std::optional<PickedDate> date) { results.push_back(date); };
    // The year has to be brought in before the day: 1850 becomes 1900, whose February has 28 days,
    // so day 30 becomes 28.
    picker->Open({1850, 2, 30}, record);
    EXPECT_EQ(Shown("Year"), "1900");
    EXPECT_EQ(Shown("Month"), "February");
    EXPECT_EQ(Shown("Day"), "28");
    Click("Buttons/BtnOk");
    // Here all three parts are out of range: the year drops to this one, month 14 to 12, and day 0
    // rises to 1.
    picker->Open({ThisYear() + 5, 14, 0}, record);
    EXPECT_EQ(Shown("Year"), std::to_string(ThisYear()));
    EXPECT_EQ(Shown("Month"), "December");
    EXPECT_EQ(Shown("Day"), "01");
    Click("Buttons/BtnCancel");
    // One result for each open, in order: the OK gave a date, the cancel an empty optional.
    ASSERT_EQ(results.size(), 2u);
    ASSERT_TRUE(results[0]);
    EXPECT_EQ(results[0]->year, 1900);
    EXPECT_EQ(results[0]->day, 28);
    EXPECT_FALSE(results[1]);
}

TEST_F(DatePickerScene, ASecondOpenReplacesTheFirstWhichGetsNothing) {
    DatePicker* picker = DatePicker::Current();
    ASSERT_NE(picker, nullptr);
    std::vector<std::optional<PickedDate>> first, second;
    picker->Open({1990, 5, 5}, [&](std::optional<PickedDate> date) { first.push_back(date); });
    Click("Day/BtnUp");
    picker->Open({1985, 3, 9}, [&](std::optional<PickedDate> date) { second.push_back(date); });
    // The second Open has already told the first caller, with an empty optional, before any button
    // of the new picker is pressed.
    ASSERT_EQ(first.size(), 1u);
    EXPECT_FALSE(first[0]);
    EXPECT_EQ(CountModals(), 1);
    EXPECT_EQ(Shown("Year"), "1985");
    Click("Buttons/BtnOk");
    ASSERT_EQ(second.size(), 1u);
    ASSERT_TRUE(second[0]);
    EXPECT_EQ(second[0]->month, 3);
    EXPECT_EQ(second[0]->day, 9);
    // The OK went to the second caller alone; the first is not called again.
    EXPECT_EQ(first.size(), 1u);
    EXPECT_EQ(CountModals(), 0);
}

TEST_F(DatePickerScene, ClosingEveryPanelEndsThePickerAsACancel) {
    std::vector<std::optional<PickedDate>> results;
    DatePicker::Current()->Open({1990, 5, 5},
                                [&](std::optional<PickedDate> date) { results.push_back(date); });
    // The cancel is reported during this call, without waiting for a frame. The frame run further
    // down checks that it is not reported a second time.
    scene.uiManager->CloseAllCanvasChildPanels();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0]);
    EXPECT_EQ(Modal(), nullptr);
    Frame();
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(DatePickerScene, SitsJustBelowThePopupBlocksInputAndKeepsThePopupInFront) {
    std::string error;
    auto front = testsupport::HeadlessFrontEnd(error);
    ASSERT_TRUE(front) << error;
    front->SetCanvas(scene.canvas);

    OpenThroughUtility();
    engine::Node* modal = Modal();
    engine::Node* popup = scene.uiManager->messagePopup->GetNode();
    ASSERT_NE(modal, nullptr);
    EXPECT_EQ(modal->Parent(), scene.canvas);
    // A later sibling lies in front, so the picker directly before the popup covers the other
    // panels but not a message.
    EXPECT_EQ(modal->GetSiblingIndex() + 1, popup->GetSiblingIndex());
    Frame();

    // Bounds and hits are asked for after Prepare. Once the order of the panels changes below, it
    // is called again, so that the hit test answers for the new order.
    front->Renderer().Prepare(scene.canvas);
    render::CanvasRect card;
    ASSERT_TRUE(front->Renderer().BoundsOf(modal->FindChild("Card"), card));
    EXPECT_FLOAT_EQ(card.width, 900);
    // Outside the card the veil takes the pointer; on a step button the button does.
    const render::HitResult outside = front->Renderer().HitTest({60, 60});
    EXPECT_EQ(outside.node, modal);
    EXPECT_EQ(outside.control, nullptr);
    render::CanvasRect up;
    ASSERT_TRUE(front->Renderer().BoundsOf(ButtonAt("Month/BtnUp")->GetNode(), up));
    // Aims at the centre of the button's rectangle, on the same canvas coordinates that the bounds
    // were given in.
    EXPECT_EQ(front->Renderer().HitTest({up.x + up.width / 2, up.y + up.height / 2}).control,
              ButtonAt("Month/BtnUp"));

    // The picture is written only when the variable names a folder; the other checks do not depend
    // on it.
    if (const char* tmp = std::getenv("BINGO_TEST_TMP")) {
        std::filesystem::create_directories(tmp);
        EXPECT_TRUE(front->Screenshot(std::filesystem::path(tmp) / "date-picker.png", error))
            << error;
    }

    // A message shown over the open picker comes in front of it.
    scene.uiManager->messagePopup->DisplayMessagePopup("", "Internet connection not found");
    EXPECT_GT(popup->GetSiblingIndex(), Modal()->GetSiblingIndex());
    front->Renderer().Prepare(scene.canvas);
    EXPECT_EQ(front->Renderer().HitTest({60, 60}).node, popup);
}

TEST(DatePickerLifetime, TheSceneGoingAwayUnsetsThePickerWithoutCallingBack) {
    // Declared outside the inner block because the callback holds a reference to it while the
    // engine is torn down.
    int calls = 0;
    {
        GameAssetData data;
        engine::Engine engine;
        ShellScene::Build(engine.Root(), &data);
        ASSERT_NE(DatePicker::Current(), nullptr);
        // Left open on purpose: the end of the block destroys the engine with a result still owed.
        DatePicker::Current()->Open({2000, 1, 18}, [&](std::optional<PickedDate>) { ++calls; });
    }
    EXPECT_EQ(DatePicker::Current(), nullptr);
    EXPECT_EQ(calls, 0);
}

} // namespace
