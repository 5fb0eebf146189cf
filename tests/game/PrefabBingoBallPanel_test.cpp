/*
 * Draws one ball of each colour word onto a strip and checks that switching the colour-safe
 * setting replaces the pictures of balls already shown, both ways. The setting is also expected in
 * the stored preferences.
 */
#include "game/bingo/PrefabBingoBallPanel.h"

#include "account/PlayPreferences.h"
#include "engine/Image.h"
#include "game/DisplayFixture.h"
#include "game/bingo/BingoBallPanelManager.h"
#include "scene/GameDisplayScreens.h"

#include <gtest/gtest.h>

namespace {

class BallPictureTest : public displaytest::DisplayTest {};

TEST_F(BallPictureTest, TheColourSafeSettingGivesEachColourItsPatternOnTheBallsShown) {
    BingoBallPanelManager* strip = GameDisplayScreens::BuildBallStrip(game);
    strip->Reset();
    const struct {
        const char* word;
        Pictures::BallColor kind;
    } colors[] = {{"blue", Pictures::BallColor::Blue},
                  {"red", Pictures::BallColor::Red},
                  {"white", Pictures::BallColor::White},
                  {"green", Pictures::BallColor::Green},
                  {"gold", Pictures::BallColor::Other}};
    int number = 0;
    for (const auto& color : colors) {
        // Balls are numbered from 1 in table order, and the used list keeps that order, so index i
        // in the strip matches colors[i].
        strip->NewWithdraw(Drawn(++number, color.word), false);
    }
    auto expectPictures = [&](bool safe) {
        for (std::size_t i = 0; i < std::size(colors); ++i) {
            SCOPED_TRACE(colors[i].word);
            EXPECT_EQ(strip->bingoBallInUsedList[i]->imgBall->Sprite(),
                      Pictures::Get().Ball(colors[i].kind, safe));
        }
        // The last ball drawn is the gold one, a word without a picture of its own, so the current
        // ball shows the Other picture.
        EXPECT_EQ(strip->panelCurrentBingoBall->imgBall->Sprite(),
                  Pictures::Get().Ball(Pictures::BallColor::Other, safe));
    };
    expectPictures(false);
    PlayPreferences::SetColourSafeBalls(true);
    expectPictures(true);
    EXPECT_EQ(settings.GetInt(PlayPreferences::COLOUR_SAFE_BALLS), 1);
    PlayPreferences::SetColourSafeBalls(false);
    expectPictures(false);
}

} // namespace
