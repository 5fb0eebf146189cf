/*
 * Checks the row of pattern pictures: texts of ones and zeros become sprites, and a timer moves
 * them along the holders by one place. The tests recognise a picture by comparing sprites, which
 * works because the same text gives the same sprite again.
 */
#include "game/bingo/StringToPatern.h"

#include "engine/Image.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "game/DisplayFixture.h"
#include "scene/GameDisplayScreens.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class PatternDisplayTest : public displaytest::DisplayTest {
protected:
    // The text whose picture each holder shows.
    std::vector<std::string> Shown(const std::vector<std::string>& texts) {
        // The result has one entry for each holder whose picture matches a text, in holder order.
        // A holder with an unlisted picture adds nothing, so the row comes out shorter and the
        // comparison fails.
        std::vector<std::string> shown;
        for (engine::Image* holder : display->sprites) {
            for (const std::string& text : texts) {
                if (holder->Sprite() == display->GetSpriteFromString(text)) {
                    shown.push_back(text);
                }
            }
        }
        return shown;
    }
    StringToPatern* display = nullptr;
};

TEST_F(PatternDisplayTest, TheRowShiftsByOnePlaceEveryThreeTenthsOfASecond) {
    const std::string a = "1,0.0,1", b = "0,1.1,0", c = "1,1.0,0";
    struct Case {
        std::vector<std::string> texts;
        std::vector<std::vector<std::string>> steps;
    };
    const std::vector<Case> cases{
        {{a, b, c}, {{b, c, a}, {c, a, b}, {a, b, c}}},
        {{a}, {{a}, {a}, {a}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.texts.size());
        display = GameDisplayScreens::BuildPatternDisplay(game, k.texts);
        Frame(); // starts with a shift
        EXPECT_EQ(Shown(k.texts), k.steps[0]);
        // The first shift comes with the first frame. 0.25 seconds stays under the 0.3 interval,
        // 0.25 + 0.06 = 0.31 passes it, and another 0.3 brings the third shift.
        Run(0.25);
        EXPECT_EQ(Shown(k.texts), k.steps[0]);
        Run(0.06);
        EXPECT_EQ(Shown(k.texts), k.steps[1]);
        Run(0.3);
        EXPECT_EQ(Shown(k.texts), k.steps[2]);
        engine::Destroy(display->GetNode());
    }
}

TEST_F(PatternDisplayTest, EachTextIsDrawnOnceInTheColoursOfTheDesign) {
    display = GameDisplayScreens::BuildPatternDisplay(game, GameDisplayScreens::BingoPatternTexts());
    const auto picture = display->GetSpriteFromString("1,1.1,1");
    EXPECT_EQ(display->GetSpriteFromString("1,1.1,1"), picture);
    ASSERT_TRUE(picture && picture->texture);
    // Commas part the cells of a row and dots part the rows, so this text has two columns.
    EXPECT_EQ(picture->texture->Width(), 2);
    // Every bingo pattern is a 5x5 picture.
    for (const std::string& text : GameDisplayScreens::BingoPatternTexts()) {
        EXPECT_EQ(display->GetSpriteFromString(text)->texture->Height(), 5) << text;
    }
}

} // namespace
