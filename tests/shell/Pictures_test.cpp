/*
 * Tests how pictures come about in the shell: drawn from a text pattern, or downloaded over HTTP.
 * The pattern tests call TextureGenerator directly and compare pixels. The download tests run a
 * local server on the same I/O context as the client, so both advance only while frames run, and
 * the tests alternate between starting a download and running frames. Solid colours in the served
 * pictures tell which address a sprite came from, and the server's request count tells a cache hit
 * from a download.
 */
#include "../engine/support/http/LocalHttpServer.h"
#include "ShellTest.h"
#include "engine/HttpFetch.h"
#include "engine/Image.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "shell/DownloadHelper.h"
#include "shell/TextureGenerator.h"
#include "shell/Utility.h"

#include <memory>

namespace {

using test_http::LocalHttpServer;
using test_http::Reply;

// The first colour is drawn for a "0" cell, the second for "1" and the third for anything else,
// such as "x" or a missing cell.
const PatternColor COLORS{engine::Color{1, 0, 0, 1}, engine::Color{0, 1, 0, 1},
                          engine::Color{0, 0, 1, 0.5f}};
const engine::Rgba8 ZERO{255, 0, 0, 255};
const engine::Rgba8 ONE{0, 255, 0, 255};
// An alpha of 0.5 becomes 128: 0.5 * 255 is 127.5, rounded up.
const engine::Rgba8 NEUTRAL{0, 0, 255, 128};

TEST(TextureGenerator, CellsBecomePixelsWithTheFirstRowOnTop) {
    // Commas separate cells and dots separate rows, so this text is the rows "1,0,0", "0,1,x" and
    // "0,0,1".
    const auto texture = TextureGenerator::GetTextureFromString("1,0,0.0,1,x.0,0,1", COLORS);
    ASSERT_EQ(texture->Width(), 3);
    ASSERT_EQ(texture->Height(), 3);
    EXPECT_EQ(texture->Filter(), engine::FilterMode::Point);
    const engine::Rgba8 expected[3][3] = {
        {ONE, ZERO, ZERO}, {ZERO, ONE, NEUTRAL}, {ZERO, ZERO, ONE}};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Texture rows are stored from the top.
            EXPECT_EQ(texture->GetPixel(column, row), expected[row][column]) << row << column;
        }
    }
}

TEST(TextureGenerator, TheFirstRowSetsTheWidthAndTheSpriteIsCentred) {
    // The rows are "1,1", "0" and "0,0,0,1". The first gives width 2, so the second lacks a cell
    // and the third loses its last two, including the 1.
    const auto texture = TextureGenerator::GetTextureFromString("1,1.0.0,0,0,1", COLORS);
    ASSERT_EQ(texture->Width(), 2);
    ASSERT_EQ(texture->Height(), 3);
    EXPECT_EQ(texture->GetPixel(1, 1), NEUTRAL); // a short row leaves neutral cells
    EXPECT_EQ(texture->GetPixel(1, 2), ZERO);    // a long row is cut at the width

    const auto sprite = TextureGenerator::GetSpriteFromString("1,0.0,1", COLORS);
    EXPECT_EQ(sprite->pivot, (engine::Vec2{0.5f, 0.5f}));
    EXPECT_EQ(sprite->rect, (engine::Rect{0, 0, 2, 2}));
}

TEST(TextureGenerator, AnOversizedPatternIsCutToTheLargestSide) {
    // Builds 200 rows of 200 cells, more than MAX_PATTERN_SIDE in both directions. Each row starts
    // with 1, so the corner pixel shows that the cut keeps the start of the pattern.
    std::string row = "1";
    for (int i = 1; i < 200; ++i) {
        row += ",0";
    }
    std::string text = row;
    for (int i = 1; i < 200; ++i) {
        text += "." + row;
    }
    const auto texture = TextureGenerator::GetTextureFromString(text, COLORS);
    EXPECT_EQ(texture->Width(), static_cast<int>(TextureGenerator::MAX_PATTERN_SIDE));
    EXPECT_EQ(texture->Height(), static_cast<int>(TextureGenerator::MAX_PATTERN_SIDE));
    EXPECT_EQ(texture->GetPixel(0, 0), ONE);
}

std::string Png(engine::Rgba8 colour) {
    engine::Texture texture(2, 2);
    texture.Fill(colour);
    const auto bytes = texture.EncodePng();
    return std::string(bytes.begin(), bytes.end());
}

// Pictures served on 127.0.0.1 and fetched through the engine's I/O context, which the frame
// loop polls.
class PictureTest : public shelltest::ShellTest {
protected:
    PictureTest() {
        engine::Services::Get().http = &http;
        engine::Services::Get().baseUrl = [this] { return server.Base(); };
        utility = Root()->AddChild("Utility")->AddComponent<Utility>();
        // ShellTest has already enabled logging; doing it again once Utility is in place keeps the
        // log checks independent of what adding that component does to the setting.
        engine::Log::SetEnabled(true);
        image = Root()->AddChild("Avatar")->AddComponent<engine::Image>();
    }

    // Frames until the condition holds; at most five seconds of them.
    bool FramesUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 500 && !done(); ++i) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    // Answers 404 for /missing.png, a green picture for /pic/b.png and a red one for other
    // addresses.
    Reply Serve(const test_http::SeenRequest& request) {
        if (request.target == "/missing.png") {
            return Reply{404, "no", "text/plain"};
        }
        const bool second = request.target == "/pic/b.png";
        return Reply{200, Png(second ? ONE : ZERO), "image/png"};
    }

    engine::HttpFetch http{engine.IoContext()};
    LocalHttpServer server{engine.IoContext(),
                           [this](const test_http::SeenRequest& r) { return Serve(r); }};
    Utility* utility = nullptr;
    engine::Image* image = nullptr;
};

TEST_F(PictureTest, ProfilePicturesAreCachedPerPlayerAndReplacedByANewAddress) {
    utility->DownloadPlayerProfileImage("p1", "/pic/a.png", image);
    ASSERT_TRUE(FramesUntil([&] { return image->Sprite() != nullptr; }));
    const auto first = image->Sprite();
    EXPECT_EQ(first->pivot, (engine::Vec2{0, 0}));
    EXPECT_EQ(first->texture->GetPixel(0, 0), ZERO);

    // The same address again comes from the cache at once.
    auto* other = Root()->AddChild("Other")->AddComponent<engine::Image>();
    utility->DownloadPlayerProfileImage("p1", "/pic/a.png", other);
    // No frame has run since the call, so the sprite must have been set inside it; being the same
    // object, it was not decoded again.
    EXPECT_EQ(other->Sprite(), first);
    EXPECT_EQ(server.Requests(), 1);

    // A changed picture is downloaded and then served from the cache.
    utility->DownloadPlayerProfileImage("p1", "/pic/b.png", other);
    // `other` already shows the first picture, so the wait is for a change and not for a non-null
    // sprite.
    ASSERT_TRUE(FramesUntil([&] { return other->Sprite() != first; }));
    EXPECT_EQ(other->Sprite()->texture->GetPixel(0, 0), ONE);
    // The new address replaced the player's entry instead of adding a second one.
    ASSERT_EQ(utility->playerProfileSpriteList.size(), 1u);
    EXPECT_EQ(utility->playerProfileSpriteList[0].url, "/pic/b.png");
    auto* third = Root()->AddChild("Third")->AddComponent<engine::Image>();
    utility->DownloadPlayerProfileImage("p1", "/pic/b.png", third);
    EXPECT_EQ(third->Sprite(), other->Sprite());
    // Four download calls led to two requests, one per distinct address.
    EXPECT_EQ(server.Requests(), 2);
}

TEST_F(PictureTest, AFailedOrForeignPictureLeavesThePreviousOneAndIsLogged) {
    auto previous = std::make_shared<engine::Sprite>();
    image->SetSprite(previous);
    utility->DownloadPlayerProfileImage("p2", "/missing.png", image);
    ASSERT_TRUE(FramesUntil([&] { return server.Requests() == 1; }));
    // The count rises when the request reaches the server, before the client has handled the
    // reply. The extra frames let the 404 arrive, so that a wrong change to the image would show.
    Frame(20);
    EXPECT_EQ(image->Sprite(), previous);
    EXPECT_TRUE(utility->playerProfileSpriteList.empty());

    // A host given with or without a scheme, and a path containing "@", are all turned down. The
    // log line must appear within the call itself, and the unchanged request count below shows
    // that no request was sent to the local server.
    for (const char* path : {"//evil.example/x.png", "https://evil.example/x.png", "/a@b.png"}) {
        // Cleared per address, so that one refusal's message cannot pass for the next one's.
        log.lines.clear();
        utility->DownloadPlayerProfileImage("p2", path, image);
        EXPECT_FALSE(log.lines.empty()) << path;
    }
    Frame(20);
    EXPECT_EQ(server.Requests(), 1);
    EXPECT_EQ(image->Sprite(), previous);
}

TEST_F(PictureTest, DownloadHelperCallsBackOnlyWithAPicture) {
    std::vector<int> widths;
    auto got = [&](std::shared_ptr<engine::Texture> texture) {
        widths.push_back(texture->Width());
    };
    utility->StartRoutine(DownloadHelper::DownloadImage(server.Base() + "/pic/a.png", got));
    utility->StartRoutine(DownloadHelper::DownloadImage(server.Base() + "/missing.png", got));
    // The two replies may come in either order, so the wait covers both requests and the one
    // expected callback. The frames after it give a wrong callback for the 404 time to appear.
    ASSERT_TRUE(FramesUntil([&] { return server.Requests() == 2 && !widths.empty(); }));
    Frame(20);
    // One entry, the width of the 2 by 2 picture: the failed download did not call back, not even
    // with a null texture, which `got` would dereference.
    EXPECT_EQ(widths, (std::vector<int>{2}));
}

} // namespace
