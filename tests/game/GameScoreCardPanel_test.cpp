/*
 * Checks the score card that lists a game's winners: the text and badge of each row, how a row
 * grows for a wrapped winning type, and the delayed measuring of the list. The tests hand winners
 * to the panel and read the rows back from its container. Label heights are set by hand and time
 * is stepped around the delays, so each check falls just before or just after a measurement.
 */
#include "lobby/GameScoreCardPanel.h"

#include "engine/Button.h"
#include "engine/ContentSizeFitter.h"
#include "engine/Label.h"
#include "game/DisplayFixture.h"
#include "lobby/PrefabScoreCardPlayerData.h"
#include "scene/GameDisplayScreens.h"
#include "scene/Prefabs.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

WinnerPlayerData Winner(int rank, const std::string& name, const std::string& type, double won) {
    WinnerPlayerData data;
    data.rank = rank;
    data.playerName = name;
    data.lineTypeDisplay = type;
    data.wonAmount = won;
    return data;
}

class ScoreCardTest : public displaytest::DisplayTest {
protected:
    GameScoreCardPanel* Card() const { return ui->gameScoreCardPanel; }
    // Reads the rows in child order at the time of the call. Opening the card with new data
    // replaces the rows, so a result from before that must not be used afterwards.
    std::vector<PrefabScoreCardPlayerData*> Rows() const {
        std::vector<PrefabScoreCardPlayerData*> rows;
        engine::Node* container = Card()->transformContainer;
        for (int i = 0; i < container->ChildCount(); ++i) {
            rows.push_back(container->GetChild(i)->GetComponent<PrefabScoreCardPlayerData>());
        }
        return rows;
    }
    static bool BadgeShown(const PrefabScoreCardPlayerData* row) {
        // The badge is the parent node of the rank label, so its visibility is read there and not
        // on the label.
        return Shown(row->txtRank->GetNode()->Parent());
    }
};

TEST_F(ScoreCardTest, WinnersAreListedInOrderWithTheBadgeOnFirstRanksOnly) {
    Card()->SetDataAndOpenPanel({Winner(1, "Ann", "Row 1", 12.5), Winner(1, "<b>Bo</b>", "Row 2", 100.0),
                                 Winner(2, "Cy", "Full House", 0.125)});
    EXPECT_TRUE(Shown(Card()));
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    struct Expected {
        bool badge;
        const char* name;
        const char* type;
        const char* won;
    };
    // Amounts have at most two decimals and no trailing zeros. 0.125 is an exact half in binary
    // and comes out as 0.12, not 0.13. Both winners of rank 1 carry the badge.
    const Expected expected[] = {{true, "Ann", "Row 1", "12.5"},
                                 {true, "<b>Bo</b>", "Row 2", "100"},
                                 {false, "Cy", "Full House", "0.12"}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(BadgeShown(rows[i]), expected[i].badge);
        EXPECT_EQ(rows[i]->txtPlayerName->Text(), expected[i].name);
        EXPECT_EQ(rows[i]->txtWinningType->Text(), expected[i].type);
        EXPECT_EQ(rows[i]->txtTotalWinnings->Text(), expected[i].won);
    }
    EXPECT_EQ(rows[0]->txtRank->Text(), "1");
    // A player's name is shown as typed, tags and all.
    EXPECT_FALSE(rows[1]->txtPlayerName->RichText());

    // The next card replaces the rows.
    Card()->SetDataAndOpenPanel({Winner(3, "Di", "Row 3", 1)});
    Frame();
    ASSERT_EQ(Rows().size(), 1u);
    EXPECT_FALSE(BadgeShown(Rows()[0]));
}

TEST_F(ScoreCardTest, AWrappedWinningTypeMakesItsRowTallerAndARowNeverShrinks) {
    Card()->SetDataAndOpenPanel({Winner(1, "Ann", "Row 1", 5),
                                 Winner(2, "Bo", "Four corners and the nine centre squares", 5)});
    const auto rows = Rows();
    const float template_ = GameDisplayScreens::SCORE_ROW_HEIGHT;
    // The layout has sized the labels: one line, and three lines.
    rows[0]->txtWinningType->Rect().SetSizeWithCurrentAnchors(
        engine::RectTransform::Axis::Vertical, 34);
    rows[1]->txtWinningType->Rect().SetSizeWithCurrentAnchors(
        engine::RectTransform::Axis::Vertical, 102);
    // The checks straddle the delay: 0.15 s is too early, and the further 0.1 s brings the total
    // to 0.25 s.
    Run(0.15);
    EXPECT_FLOAT_EQ(rows[1]->Rect().Height(), template_); // measured only after 0.2 s
    Run(0.1);
    EXPECT_FLOAT_EQ(rows[0]->Rect().Height(), template_);
    // The row takes the label's height plus 28, here 130. The one-line row would need only 34 + 28
    // = 62 and stays at the template height.
    EXPECT_FLOAT_EQ(rows[1]->Rect().Height(), 102 + 28);

    // Shown again with a shorter label: the row keeps its height.
    rows[1]->txtWinningType->Rect().SetSizeWithCurrentAnchors(
        engine::RectTransform::Axis::Vertical, 34);
    // Switching the row off and on starts its delayed measurement again. It now asks for 62, which
    // is less than the 130 it has, so the height stays.
    rows[1]->GetNode()->SetActive(false);
    rows[1]->GetNode()->SetActive(true);
    Run(0.3);
    EXPECT_FLOAT_EQ(rows[1]->Rect().Height(), 102 + 28);
}

TEST_F(ScoreCardTest, TheListIsMeasuredAgainShortlyAfterOpeningAndTheCloseButtonCloses) {
    Card()->SetDataAndOpenPanel({Winner(1, "Ann", "Row 1", 5)});
    // Clears the mark left by opening the card, so that a mark found later can come only from the
    // delayed second measurement, due between 0.25 s and 0.35 s.
    Card()->contentSizeFitter->ClearNeedsMeasure();
    Run(0.25);
    EXPECT_FALSE(Card()->contentSizeFitter->NeedsMeasure());
    Run(0.1);
    EXPECT_TRUE(Card()->contentSizeFitter->NeedsMeasure());
    auto* close = Card()->GetNode()->FindDescendant(PREFAB_BACK_BUTTON_NAME);
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(close->GetComponent<engine::Button>()->Click());
    EXPECT_FALSE(Shown(Card()));
}

} // namespace
