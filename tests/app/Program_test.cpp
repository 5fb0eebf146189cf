// The program as a player or a script runs it: headless, with screenshots, against the local
// game server on 127.0.0.1.

#include "ChildProcess.h"
#include "engine/Texture.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace {

using namespace std::chrono_literals;

const std::filesystem::path OUTPUT = BINGO_TEST_OUTPUT;

std::filesystem::path FreshFolder(const std::string& name) {
    const auto dir = OUTPUT / "program" / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

std::optional<engine::Texture> ReadPng(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    return engine::Texture::DecodePng(bytes);
}

// The progress bar spans x 460..1460 and y 788..812 (1000x24, centred 260 below the middle).
double BarFilled(const engine::Texture& shot) {
    int accent = 0;
    for (int x = 460; x < 1460; ++x) {
        const engine::Rgba8 p = shot.GetPixel(x, 800);
        accent += (p.r > 200 && p.g > 170 && p.b < 120) ? 1 : 0;
    }
    return accent / 1000.0;
}

std::optional<int> RunClient(const std::vector<std::string>& args,
                             std::string* firstLine = nullptr) {
    ChildProcess client;
    std::vector<std::string> argv{BINGO_CLIENT};
    argv.insert(argv.end(), args.begin(), args.end());
    if (!client.Start(argv, {"SDL_AUDIODRIVER=dummy"}, {"DISPLAY", "WAYLAND_DISPLAY"})) {
        return std::nullopt;
    }
    if (firstLine != nullptr) {
        *firstLine = client.ReadLine(5s).value_or("");
    }
    return client.Wait(60s);
}

TEST(Program, HeadlessSplashShowsVersionAndAPartlyFilledBar) {
    const auto dir = FreshFolder("splash");
    ChildProcess server;
    ASSERT_TRUE(server.Start({"node", std::string(BINGO_SOURCE_DIR) + "/server/main.js", "--port",
                              "0", "--host", "127.0.0.1"}));
    const auto listening = server.ReadLine(15s);
    ASSERT_TRUE(listening) << "the local game server did not start";
    const std::string url = listening->substr(listening->find("http://"));

    const auto code = RunClient({"--headless", "--data-dir", (dir / "data").string(), "--server",
                                 url, "--screenshot", (dir / "splash.png").string(), "--at", "1",
                                 "--quit-after", "2"});
    ASSERT_EQ(code, 0);
    auto shot = ReadPng(dir / "splash.png");
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->Width(), 1920);
    const double filled = BarFilled(*shot);
    EXPECT_GT(filled, 0.05);
    EXPECT_LT(filled, 0.95);
    // The version text sits at the bottom right: light pixels there.
    int light = 0;
    for (int y = 1010; y < 1070; ++y) {
        for (int x = 1500; x < 1880; ++x) {
            light += shot->GetPixel(x, y).r > 150 ? 1 : 0;
        }
    }
    EXPECT_GT(light, 100);
}

TEST(Program, WithoutAServerTheSplashWaitsWithAnEmptyBar) {
    const auto dir = FreshFolder("no-server");
    const auto code =
        RunClient({"--headless", "--data-dir", (dir / "data").string(), "--screenshot",
                   (dir / "splash.png").string(), "--at", "0.5", "--quit-after", "1"});
    ASSERT_EQ(code, 0);
    auto shot = ReadPng(dir / "splash.png");
    ASSERT_TRUE(shot);
    EXPECT_EQ(BarFilled(*shot), 0);
}

TEST(Program, ExitCodesForBadOptionsAndFailures) {
    const auto dir = FreshFolder("exit-codes");
    EXPECT_EQ(RunClient({"--help"}), 0);
    EXPECT_EQ(RunClient({"--nonsense"}), 2);
    EXPECT_EQ(RunClient({"--screenshot", "x.png"}), 2);
    // A server address that would send passwords in the clear is refused.
    EXPECT_EQ(RunClient({"--headless", "--data-dir", (dir / "data").string(), "--server",
                         "http://example.com"}),
              1);
    EXPECT_EQ(RunClient({"--headless", "--data-dir", (dir / "data").string(), "--config",
                         (dir / "missing.json").string()}),
              1);
    EXPECT_EQ(RunClient({"--headless", "--data-dir", (dir / "data").string(), "--font",
                         (dir / "missing.ttf").string()}),
              1);
    // Screenshots into a folder that cannot be made: the run fails.
    std::ofstream(dir / "file") << "x";
    EXPECT_EQ(RunClient({"--headless", "--data-dir", (dir / "data").string(), "--screenshot",
                         (dir / "file" / "shot.png").string(), "--at", "0", "--quit-after", "0.1"}),
              1);
}

TEST(Program, GalleryScreenshot) {
    const auto code = RunClient({"--headless", "--gallery", "--data-dir",
                                 (FreshFolder("gallery") / "data").string(), "--screenshot",
                                 (OUTPUT / "gallery-program.png").string(), "--at", "0.2",
                                 "--quit-after", "0.3"});
    ASSERT_EQ(code, 0);
    EXPECT_TRUE(ReadPng(OUTPUT / "gallery-program.png"));
}

} // namespace
