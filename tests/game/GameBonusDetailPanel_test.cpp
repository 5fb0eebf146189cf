/*
 * Checks the panel that lists a game's bonus messages, one row per message, with a text in their
 * place when there are none. OpenPanel fills the container anew each time, and the tests read the
 * rows back from its children in order.
 */
#include "game/bingo/GameBonusDetailPanel.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "game/DisplayFixture.h"
#include "game/bingo/PrefabGameBonusData.h"
#include "scene/Prefabs.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;
// Stands in the label's text wherever the message had a dollar sign; the words around it stay
// unchanged.
const std::string ICON = "<sprite name=\"icon-dollar\">";

class BonusPanelTest : public displaytest::DisplayTest {
protected:
    GameBonusDetailPanel* Panel() const { return ui->gameBonusDetailPanel; }
    // Takes in every child of the container, so a row left over from an earlier OpenPanel would
    // show in the size.
    std::vector<PrefabGameBonusData*> Rows() const {
        std::vector<PrefabGameBonusData*> rows;
        engine::Node* container = Panel()->transformContainer;
        for (int i = 0; i < container->ChildCount(); ++i) {
            rows.push_back(container->GetChild(i)->GetComponent<PrefabGameBonusData>());
        }
        return rows;
    }
};

TEST_F(BonusPanelTest, RowsShowDollarSignsAsTheIconWithSeparatorsBetweenRowsOnly) {
    struct Case {
        Texts bonus;
        Texts shown;
    };
    const std::vector<Case> cases{
        {{"Win $5 on a full house"}, {"Win " + ICON + "5 on a full house"}},
        {{"$10 or $20", "No money here", "$"}, {ICON + "10 or " + ICON + "20", "No money here", ICON}},
    };
    // Both cases use the same panel: the second must end with 3 rows, not 4.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bonus.front());
        Panel()->OpenPanel(c.bonus);
        EXPECT_TRUE(Shown(Panel()));
        EXPECT_FALSE(Shown(Panel()->txtNoRecordFound));
        const auto rows = Rows();
        // Stops before the loop, which reads both lists with one index.
        ASSERT_EQ(rows.size(), c.shown.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i]->txtBonusMessage->Text(), c.shown[i]);
            // With three rows the line shows on rows 0 and 1 but not on 2; a single row has none.
            EXPECT_EQ(Shown(rows[i]->imgPartitionLine), i + 1 < rows.size());
        }
    }
}

TEST_F(BonusPanelTest, AnEmptyListShowsOnlyTheNoRecordText) {
    // Two rows go in first, so that the empty list has something to clear.
    Panel()->OpenPanel({"a", "b"});
    Panel()->OpenPanel({});
    EXPECT_TRUE(Shown(Panel()));
    EXPECT_TRUE(Shown(Panel()->txtNoRecordFound));
    EXPECT_TRUE(Rows().empty());
}

TEST_F(BonusPanelTest, TheCloseButtonClosesThePanel) {
    Panel()->OpenPanel({"a"});
    auto* close = Panel()->GetNode()->FindDescendant(PREFAB_BACK_BUTTON_NAME);
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(close->GetComponent<engine::Button>()->Click());
    EXPECT_FALSE(Shown(Panel()));
}

} // namespace
