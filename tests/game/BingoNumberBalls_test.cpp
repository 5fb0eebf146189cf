/*
 * Builds a tube with room for five balls and checks how they move into it. A new ball starts at
 * the far end of the container, enlarged, and travels to the stop position of its slot, one ball
 * size per slot; a sixth ball pushes out the oldest. Positions change frame by frame, so the tests
 * call GenerateBall and then let time pass with Frame or Run.
 */
#include "game/bingo/BingoNumberBalls.h"

#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Weak.h"
#include "game/DisplayFixture.h"
#include "scene/GameDisplayScreens.h"

#include <gtest/gtest.h>

namespace {

constexpr float BALL = GameDisplayScreens::BALL_SIZE;

class BallTubeTest : public displaytest::DisplayTest {
protected:
    // Has to come first in each test, as the tube is null until then.
    void BuildTube(MoveDirection direction) {
        tube = GameDisplayScreens::BuildBallTube(game, direction, 5);
    }
    BallScript* Ball(std::size_t index) const {
        return (*tube->balls)[index]->GetComponent<BallScript>();
    }
    static engine::Vec2 At(const BallScript* ball) { return ball->Rect().AnchoredPosition(); }

    BingoNumberBalls* tube = nullptr;
};

TEST_F(BallTubeTest, TheFirstBallFallsFromTheTopAcceleratingEveryFrameAndStopsAtTheBottom) {
    BuildTube(MoveDirection::Vertical);
    const float top = tube->containerSize.y;
    EXPECT_FLOAT_EQ(top, BALL * 5);
    tube->GenerateBall("red", 7);
    BallScript* first = Ball(0);
    EXPECT_FLOAT_EQ(At(first).y, top);
    EXPECT_FLOAT_EQ(first->Rect().LocalScale().x, 1.2f);
    EXPECT_EQ(first->text->Text(), "7");
    EXPECT_EQ(first->ballImage->Sprite(), Pictures::Get().Ball(Pictures::BallColor::Red));

    // The speed grows by `acc` per frame, not per second.
    Frame();
    const float dt = static_cast<float>(displaytest::FRAME);
    EXPECT_NEAR(At(first).y, top - 80 * dt, 1e-3);
    Frame();
    // The first frame moves the ball at speed 80 and the second at 130, so after two frames it is
    // 210 * dt below the top.
    EXPECT_NEAR(At(first).y, top - 80 * dt - 130 * dt, 1e-3);

    // Long enough to land: the ball must rest exactly on its stop position, with its scale back
    // from 1.2 to 1.
    Run(2);
    EXPECT_FALSE(first->move);
    EXPECT_FLOAT_EQ(At(first).y, 0);
    EXPECT_FLOAT_EQ(first->Rect().LocalScale().x, 1);

    tube->GenerateBall("blue", 9);
    Run(2);
    EXPECT_FLOAT_EQ(At(Ball(1)).y, BALL);
}

TEST_F(BallTubeTest, TheSixthBallStepsTheOthersDownAndTheOldestLeavesAtOnce) {
    BuildTube(MoveDirection::Vertical);
    for (int n = 1; n <= 5; ++n) {
        tube->GenerateBall("blue", n);
        Run(1);
    }
    // A weak handle can be asked whether its node still exists; a plain pointer would dangle after
    // the next call. No frame runs before the check.
    engine::Weak<engine::Node> oldest = (*tube->balls)[0];
    tube->GenerateBall("green", 6);
    EXPECT_FALSE(oldest);
    ASSERT_EQ(tube->balls->size(), 5u);
    // The new ball takes index 4, the slot freed as the others move down by one.
    EXPECT_FLOAT_EQ(Ball(4)->stopPos, 4 * BALL);
    Run(2);
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(At(Ball(i)).y, BALL * static_cast<float>(i));
        // Ball 1 is gone, so index 0 shows 2 and index 4 shows 6.
        EXPECT_EQ(Ball(i)->text->Text(), std::to_string(i + 2));
    }
}

TEST_F(BallTubeTest, AHorizontalTubeFillsFromTheRightEnd) {
    BuildTube(MoveDirection::Horizontal);
    tube->GenerateBall("white", 1);
    // Offsets are negative along this axis: a ball enters at minus the container's width, and the
    // slots lie at 0, -BALL and so on.
    EXPECT_FLOAT_EQ(At(Ball(0)).x, -tube->containerSize.x);
    tube->GenerateBall("white", 2);
    Run(2);
    EXPECT_FLOAT_EQ(At(Ball(0)).x, 0);
    EXPECT_FLOAT_EQ(At(Ball(1)).x, -BALL);
}

TEST_F(BallTubeTest, AnUnknownKindShowsTheNumberWithoutAPicture) {
    BuildTube(MoveDirection::Vertical);
    tube->GenerateBall("Gold", 42);
    EXPECT_EQ(Ball(0)->text->Text(), "42");
    EXPECT_EQ(Ball(0)->ballImage->Sprite(), nullptr);
    EXPECT_FALSE(Ball(0)->ballImage->Enabled());
}

TEST_F(BallTubeTest, AnEmptiedTubePutsTheNextBallInTheFirstSlot) {
    BuildTube(MoveDirection::Vertical);
    for (int n = 1; n <= 3; ++n) {
        tube->GenerateBall("blue", n);
    }
    tube->EmptyBallContainer();
    EXPECT_EQ(tube->ballContainer->ChildCount(), 0);
    // The stop position is set as the ball is made, so no frame is needed. If the three removed
    // balls still counted, it would be 3 * BALL.
    tube->GenerateBall("blue", 4);
    EXPECT_FLOAT_EQ(Ball(0)->stopPos, 0);
}

} // namespace
