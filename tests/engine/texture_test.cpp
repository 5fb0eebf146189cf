/*
 * Checks a texture's pixel store, its revision number, PNG encoding and decoding, and delayed
 * painting. The PNG tests share two builders: one paints a small picture whose pixels are computed
 * from their position, so a mix-up shows in a comparison, and the other forges a header whose
 * checksum still matches. Decoding reports refusal through an empty optional, while saving and
 * replacing the pixels report it through a bool. The test that writes files makes its own
 * temporary folder and removes it at the end.
 */
#include "engine/Texture.h"
#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <string>
#include <vector>
#include <zlib.h>

namespace fs = std::filesystem;
using engine::FilterMode;
using engine::Rgba8;
using engine::Texture;

using testsupport::MakeTempDir;

namespace {

// A small picture with every kind of pixel: opaque, see-through, half transparent.
Texture Sample() {
    // The sides differ so that swapped width and height show up, and the larger one, 7, is the
    // value the size-limit test counts on.
    Texture texture(7, 5);
    for (int y = 0; y < texture.Height(); ++y) {
        for (int x = 0; x < texture.Width(); ++x) {
            // No channel wraps: the largest values are 216 for red, 240 for green, 94 for blue and
            // 240 for a computed alpha, at (6, 4). Pixel (0, 1) gets green 60 and blue 13 under
            // alpha 0, so a round trip that drops the colour of see-through pixels fails.
            texture.SetPixel(x, y,
                             Rgba8{static_cast<std::uint8_t>(x * 36),
                                   static_cast<std::uint8_t>(y * 60),
                                   static_cast<std::uint8_t>((x * 7 + y * 13) % 256),
                                   static_cast<std::uint8_t>((x + y) % 3 == 0 ? 255 : x * y * 10)});
        }
    }
    return texture;
}

// A PNG whose header claims the given size, with a correct checksum and no real pixel data
// behind it.
std::vector<std::uint8_t> PngClaiming(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> png = Texture(1, 1).EncodePng();
    // Signature (8), IHDR length (4), "IHDR" (4), then width and height, big-endian.
    for (int i = 0; i < 4; ++i) {
        // The shift runs 24, 16, 8, 0, so 4097 (0x1001) is written as 00 00 10 01.
        png[16 + i] = static_cast<std::uint8_t>(width >> (24 - 8 * i));
        png[20 + i] = static_cast<std::uint8_t>(height >> (24 - 8 * i));
    }
    // A PNG chunk checksum covers the type and the data but not the length, here 4 + 13 = 17 bytes
    // from offset 12. Left stale, it would let a decoder refuse the file before the claimed size
    // matters.
    const uLong crc = crc32(0L, png.data() + 12, 17);
    for (int i = 0; i < 4; ++i) {
        // The checksum follows the bytes it covers, at 12 + 17 = 29.
        png[29 + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
    }
    return png;
}

} // namespace

TEST(Texture, PixelsFillAndBounds) {
    Texture texture(3, 2);
    EXPECT_EQ(texture.Width(), 3);
    EXPECT_EQ(texture.Height(), 2);
    EXPECT_EQ(texture.Pixels().size(), 3u * 2u * 4u);
    EXPECT_EQ(texture.GetPixel(2, 1), Rgba8{});

    texture.Fill({10, 20, 30, 40});
    // With three pixels a row, (2, 1) starts at byte (1 * 3 + 2) * 4 = 20, the offset read below.
    texture.SetPixel(2, 1, {1, 2, 3, 4});
    EXPECT_EQ(texture.GetPixel(0, 0), (Rgba8{10, 20, 30, 40}));
    EXPECT_EQ(texture.GetPixel(2, 1), (Rgba8{1, 2, 3, 4}));
    // Row-major from the top: (2, 1) is the last pixel.
    EXPECT_EQ(texture.Pixels()[20], 1);

    // Each pair lies one step past one edge; the write must be dropped and the read must give the
    // zero pixel.
    for (auto [x, y] : {std::pair{-1, 0}, std::pair{3, 0}, std::pair{0, -1}, std::pair{0, 2}}) {
        texture.SetPixel(x, y, {9, 9, 9, 9});
        EXPECT_EQ(texture.GetPixel(x, y), Rgba8{});
    }
    // An unchecked x of 3 in row 0 would land on pixel index 3, which is (0, 1), so this shows
    // that no write slipped into the next row.
    EXPECT_EQ(texture.GetPixel(0, 1), (Rgba8{10, 20, 30, 40}));

    // The buffer must hold exactly 3 * 2 * 4 = 24 bytes.
    EXPECT_FALSE(texture.SetPixels(std::vector<std::uint8_t>(5)));
    EXPECT_TRUE(texture.SetPixels(std::vector<std::uint8_t>(24, 7)));
    EXPECT_EQ(texture.GetPixel(1, 1), (Rgba8{7, 7, 7, 7}));

    Texture moved = std::move(texture);
    EXPECT_EQ(moved.Width(), 3);
    EXPECT_TRUE(texture.Empty()); // NOLINT(bugprone-use-after-move): moved-from is empty
    texture.SetPixel(0, 0, {1, 1, 1, 1});
    EXPECT_EQ(texture.GetPixel(0, 0), Rgba8{});
}

TEST(Texture, RevisionChangesWithEveryChangeAndOnlyThen) {
    Texture texture(4, 4);
    Texture other(4, 4);
    // The set collects the revisions of both textures, so a later number must be new among all of
    // them and not just differ from the one before.
    std::set<std::uint64_t> seen{texture.Revision(), other.Revision()};
    EXPECT_EQ(seen.size(), 2u) << "two textures share a revision";

    std::uint64_t last = texture.Revision();
    EXPECT_EQ(texture.Revision(), last);
    (void)texture.GetPixel(1, 1);
    (void)texture.EncodePng();
    EXPECT_EQ(texture.Revision(), last);

    const std::pair<const char*, std::function<void(Texture&)>> changes[] = {
        {"SetPixel",
         [](Texture& t) {
             t.SetPixel(1, 1, {1, 2, 3, 4});
         }},
        {"Fill",
         [](Texture& t) {
             t.Fill({5, 5, 5, 5});
         }},
        {"SetPixels", [](Texture& t) { t.SetPixels(std::vector<std::uint8_t>(64, 1)); }},
        {"SetFilter", [](Texture& t) { t.SetFilter(FilterMode::Point); }},
    };
    for (const auto& [name, change] : changes) {
        change(texture);
        // insert yields false for a number already in the set, which catches a revision that
        // returns to an earlier value.
        EXPECT_TRUE(seen.insert(texture.Revision()).second) << name;
        last = texture.Revision();
    }
    // This relies on the SetFilter row having run above; otherwise it would be a real change and
    // the revision would move.
    texture.SetFilter(FilterMode::Point);
    EXPECT_EQ(texture.Revision(), last) << "setting the same filter is no change";
    EXPECT_EQ(texture.Filter(), FilterMode::Point);
}

TEST(Texture, PngRoundTripsInMemoryAndThroughAFile) {
    const Texture original = Sample();
    const std::vector<std::uint8_t> png = original.EncodePng();
    ASSERT_GE(png.size(), 8u);
    EXPECT_EQ(std::vector<std::uint8_t>(png.begin(), png.begin() + 8),
              (std::vector<std::uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'}));

    const std::optional<Texture> decoded = Texture::DecodePng(png);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->Width(), 7);
    EXPECT_EQ(decoded->Height(), 5);
    EXPECT_EQ(decoded->Pixels(), original.Pixels());

    const fs::path dir = MakeTempDir("texture");
    const fs::path file = dir / "sample.png";
    ASSERT_TRUE(original.SavePng(file));
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    const std::optional<Texture> fromFile = Texture::DecodePng(bytes);
    ASSERT_TRUE(fromFile);
    EXPECT_EQ(fromFile->Pixels(), original.Pixels());
    EXPECT_FALSE(fs::exists(dir / "sample.png.partial"));

    EXPECT_FALSE(original.SavePng(dir / "no-such-folder" / "x.png"));
    EXPECT_TRUE(Texture().EncodePng().empty());
    fs::remove_all(dir);
}

TEST(Texture, CorruptPngDataIsRefused) {
    const std::vector<std::uint8_t> good = Sample().EncodePng();
    std::vector<std::uint8_t> flipped = good;
    flipped[flipped.size() / 2] ^= 0x5a; // inside the image data: its checksum fails
    std::vector<std::uint8_t> random(300);
    // The formula gives the same bytes on every run, starting with 17, which is not the first byte
    // of the PNG signature.
    for (std::size_t i = 0; i < random.size(); ++i) {
        random[i] = static_cast<std::uint8_t>(i * 131 + 17);
    }

    const std::pair<const char*, std::vector<std::uint8_t>> cases[] = {
        {"empty", {}},
        {"signature only", std::vector<std::uint8_t>(good.begin(), good.begin() + 8)},
        {"cut in half", std::vector<std::uint8_t>(good.begin(), good.begin() + good.size() / 2)},
        {"damaged data", flipped},
        {"random bytes", random},
        {"zero width", PngClaiming(0, 1)},
    };
    for (const auto& [name, bytes] : cases) {
        EXPECT_FALSE(Texture::DecodePng(bytes)) << name;
    }
}

TEST(Texture, OversizedImagesAreRefusedBeforeDecoding) {
    // Headers that claim huge pictures: refused on the header alone, nothing allocated.
    for (auto [width, height] : {std::pair{4097u, 1u}, std::pair{1u, 4097u},
                                 std::pair{100000u, 100000u}, std::pair{0x7fffffffu, 2u}}) {
        // The first two pairs put one side at a time over the default limit; the last two claim
        // pictures whose byte count, at four bytes a pixel, does not fit in 32 bits.
        EXPECT_FALSE(Texture::DecodePng(PngClaiming(width, height))) << width << "x" << height;
    }

    // A real picture above the limit, and the same picture under a larger limit.
    const std::vector<std::uint8_t> wide = Texture(4100, 1).EncodePng();
    EXPECT_FALSE(Texture::DecodePng(wide));
    const std::optional<Texture> allowed = Texture::DecodePng(wide, 8192);
    ASSERT_TRUE(allowed);
    EXPECT_EQ(allowed->Width(), 4100);

    const std::vector<std::uint8_t> small = Sample().EncodePng();
    // The limit is inclusive and applies to the longer side: the 7 by 5 sample fails at 6 and
    // passes at 7.
    EXPECT_FALSE(Texture::DecodePng(small, 6));
    EXPECT_TRUE(Texture::DecodePng(small, 7));
}

TEST(Texture, ADeferredTextureIsPaintedOnceWhenItsPixelsAreFirstRead) {
    int painted = 0;
    engine::Texture texture = engine::Texture::Deferred(2, 1, [&painted] {
        ++painted;
        return std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 7, 8};
    });
    EXPECT_EQ(texture.Width(), 2);
    EXPECT_EQ(texture.Height(), 1);
    const auto revision = texture.Revision();
    EXPECT_TRUE(texture.PaintPending());
    EXPECT_EQ(painted, 0);
    // Reading the second pixel, bytes 4 to 7 of the buffer, runs the painter. The Pixels call
    // after it must reuse the result, so the count stays at 1.
    EXPECT_EQ(texture.GetPixel(1, 0), (engine::Rgba8{5, 6, 7, 8}));
    EXPECT_EQ(texture.Pixels().size(), 8u);
    EXPECT_EQ(painted, 1);
    EXPECT_FALSE(texture.PaintPending());
    // Painting is not a change: what the texture shows was fixed when it was made.
    EXPECT_EQ(texture.Revision(), revision);

    // A paint of the wrong size leaves transparent black, not a short buffer.
    engine::Texture wrong =
        engine::Texture::Deferred(2, 2, [] { return std::vector<std::uint8_t>(3, 255); });
    EXPECT_EQ(wrong.Pixels().size(), 16u);
    EXPECT_EQ(wrong.GetPixel(1, 1), engine::Rgba8{});
}
