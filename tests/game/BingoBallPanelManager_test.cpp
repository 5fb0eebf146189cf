/*
 * Checks the row of drawn balls: how many fit, where each one rests, and how balls are reused. A
 * test builds a strip of a chosen width, feeds it numbers singly or as a whole list, and lets time
 * run so that slides finish. The newest ball rests at x 140 and each older one 108 further right,
 * until the oldest is sent past the right edge.
 */
#include "game/bingo/BingoBallPanelManager.h"

#include "engine/Image.h"
#include "engine/Label.h"
#include "game/DisplayFixture.h"
#include "game/bingo/PrefabBingoBallPanel.h"
#include "scene/GameDisplayScreens.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

class BallStripTest : public displaytest::DisplayTest {
protected:
    // The designed strip, made `width` wide and reset as a game screen resets it.
    void BuildStrip(float width) {
        // The width must be set before Reset, which works out from it how many balls to show and
        // make.
        strip = GameDisplayScreens::BuildBallStrip(game);
        strip->Rect().SetSizeDelta({width, GameDisplayScreens::STRIP_HEIGHT});
        strip->Reset();
    }
    // Draws both ends of the range with no time passing in between, so one Run afterwards settles
    // the whole row.
    void Draw(int from, int to, bool animate) {
        for (int n = from; n <= to; ++n) {
            strip->NewWithdraw(Drawn(n), animate);
        }
    }
    static std::string NumberOf(const PrefabBingoBallPanel* ball) {
        return ball->txtNumber->Text();
    }
    static float X(const PrefabBingoBallPanel* ball) { return ball->Rect().LocalPosition().x; }
    // Runs from oldest to newest and includes a ball that has already slid past the edge.
    std::vector<std::string> RowNumbers() const {
        std::vector<std::string> numbers;
        for (const auto& ball : strip->bingoBallInUsedList) {
            numbers.push_back(NumberOf(ball.Get()));
        }
        return numbers;
    }

    BingoBallPanelManager* strip = nullptr;
};

TEST_F(BallStripTest, ResetShowsAsManyBallsAsTheWidthHoldsAndMakesOneMore) {
    struct Case {
        float width;
        int showcase;
    };
    // A ball takes 108: 600 / 108 gives 5, and 647.9 / 108 is just short of 6 and also gives 5. At
    // 100 none fits, yet one ball is still made.
    for (const Case c : {Case{600, 5}, Case{900, 8}, Case{647.9f, 5}, Case{100, 0}}) {
        SCOPED_TRACE(c.width);
        BuildStrip(c.width);
        EXPECT_EQ(strip->bingoBallShowcaseCount, c.showcase);
        EXPECT_EQ(strip->bingoBallLimit, c.showcase + 1);
        EXPECT_EQ(strip->transformBallContainer->ChildCount(), c.showcase + 1);
        EXPECT_EQ(strip->bingoBallUnusedList.size(), static_cast<std::size_t>(c.showcase + 1));
        EXPECT_FALSE(Shown(strip->panelCurrentBingoBall));
        engine::Destroy(strip->GetNode()->Parent());
    }
}

TEST_F(BallStripTest, RoomStatesShowTheirLastNumbersAtRestWithoutAnimation) {
    struct Case {
        int drawn;
        std::vector<std::string> row;
        std::vector<float> xs;
    };
    // Positions follow the row from oldest to newest. After 12 draws five balls remain, so 8
    // stands at 140 + 4 * 108 = 572 and 12 at 140.
    const std::vector<Case> cases{
        {12, {"8", "9", "10", "11", "12"}, {572, 464, 356, 248, 140}},
        {3, {"1", "2", "3"}, {356, 248, 140}},
        {0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drawn);
        BuildStrip(600);
        std::vector<WithdrawNumberData> list;
        for (int n = 1; n <= c.drawn; ++n) {
            list.push_back(Drawn(n));
        }
        strip->WithdrawList(list);
        EXPECT_EQ(RowNumbers(), c.row);
        for (std::size_t i = 0; i < c.xs.size(); ++i) {
            EXPECT_FLOAT_EQ(X(strip->bingoBallInUsedList[i].Get()), c.xs[i]);
            // A ball at rest has no slide left to update.
            EXPECT_FALSE(strip->bingoBallInUsedList[i]->enableUpdate);
        }
        EXPECT_EQ(Shown(strip->panelCurrentBingoBall), c.drawn > 0);
        if (c.drawn > 0) {
            EXPECT_EQ(NumberOf(strip->panelCurrentBingoBall), std::to_string(c.drawn));
        }
        engine::Destroy(strip->GetNode()->Parent());
    }
}

TEST_F(BallStripTest, TheSixthNumberSendsTheOldestPastTheEdgeAndTheSeventhReusesIt) {
    BuildStrip(600);
    Draw(1, 5, true);
    Run(1.1);
    PrefabBingoBallPanel* first = strip->bingoBallInUsedList.front().Get();
    ASSERT_EQ(NumberOf(first), "1");
    EXPECT_FLOAT_EQ(X(first), 140 + 4 * 108);

    Draw(6, 6, true);
    Run(1.1);
    // The leaving ball goes to 92 plus the strip's width, 692, and not to the next step of the
    // row, 680.
    EXPECT_FLOAT_EQ(X(first), 92 + 600);
    EXPECT_TRUE(strip->bingoBallUnusedList.empty());

    Draw(7, 7, true);
    // All six balls are in use by now, so the oldest moves from the front of the list to the back
    // and takes the new number.
    EXPECT_EQ(strip->bingoBallInUsedList.back(), first);
    EXPECT_EQ(NumberOf(first), "7");
    EXPECT_FLOAT_EQ(X(first), 0); // slides in from the left
    Run(1.1);
    EXPECT_FLOAT_EQ(X(first), 140);
    EXPECT_EQ(RowNumbers(), (std::vector<std::string>{"2", "3", "4", "5", "6", "7"}));
    // Number 2 was the oldest visible ball and has left too.
    EXPECT_FLOAT_EQ(X(strip->bingoBallInUsedList.front().Get()), 92 + 600);
}

TEST_F(BallStripTest, ANarrowStripPutsEveryNumberOnItsOneBall) {
    // The limit here is one ball, so each draw takes that same ball and slides it in again from 0.
    BuildStrip(100);
    Draw(1, 1, true);
    PrefabBingoBallPanel* only = strip->bingoBallInUsedList.front().Get();
    Run(1.1);
    Draw(2, 2, true);
    ASSERT_EQ(strip->bingoBallInUsedList.size(), 1u);
    EXPECT_EQ(strip->bingoBallInUsedList.front(), only);
    EXPECT_EQ(NumberOf(only), "2");
    EXPECT_FLOAT_EQ(X(only), 0);
    Run(1.1);
    EXPECT_FLOAT_EQ(X(only), 140);
}

TEST_F(BallStripTest, ANumberDuringASlideStartsFromTheLastTarget) {
    BuildStrip(600);
    Draw(1, 1, true);
    // Half a second stops the first slide midway, between 0 and 140.
    Run(0.5);
    PrefabBingoBallPanel* first = strip->bingoBallInUsedList.front().Get();
    EXPECT_GT(X(first), 0);
    EXPECT_LT(X(first), 140);
    Draw(2, 2, true);
    EXPECT_FLOAT_EQ(X(first), 140); // the second slide starts where the first was headed
    Run(1.1);
    EXPECT_FLOAT_EQ(X(first), 248);
    EXPECT_FLOAT_EQ(X(strip->bingoBallInUsedList.back().Get()), 140);
}

TEST_F(BallStripTest, TheNewestBallIsEnlargedAndGlowsAndTheGlowFadesOnRealTime) {
    BuildStrip(600);
    Draw(1, 1, true);
    PrefabBingoBallPanel* first = strip->bingoBallInUsedList.front().Get();
    EXPECT_FLOAT_EQ(first->Rect().LocalScale().x, 1.15f);
    EXPECT_TRUE(Shown(first->imgHighlight));
    EXPECT_FLOAT_EQ(first->imgHighlight->FadeAlpha(), 1);

    // The glow must fade even at time scale 0. The scale of the ball is checked only after game
    // time runs again. The time scale is shared by the whole engine, so it has to go back to 1
    // before the test ends; the checks in between are EXPECTs, which do not leave the test early.
    engine::Time::SetTimeScale(0); // a paused game clock
    Draw(2, 2, true);
    Run(1.1);
    EXPECT_FLOAT_EQ(first->imgHighlight->FadeAlpha(), 0);
    EXPECT_FLOAT_EQ(strip->bingoBallInUsedList.back()->imgHighlight->FadeAlpha(), 1);
    engine::Time::SetTimeScale(1);
    Run(0.3);
    EXPECT_FLOAT_EQ(first->Rect().LocalScale().x, 1);
}

TEST_F(BallStripTest, BecomingActiveAgainResetsTheStrip) {
    BuildStrip(600);
    Draw(1, 3, false);
    strip->GetNode()->SetActive(false);
    strip->GetNode()->SetActive(true);
    EXPECT_TRUE(strip->bingoBallInUsedList.empty());
    // All balls are back in the unused list: five for the width of 600 and the extra one.
    EXPECT_EQ(strip->bingoBallUnusedList.size(), 6u);
    EXPECT_FALSE(Shown(strip->panelCurrentBingoBall));
}

} // namespace
