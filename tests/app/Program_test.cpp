// The program as a player or a script runs it: headless, with screenshots, against the local
// game server on 127.0.0.1.

#include "ChildProcess.h"
#include "engine/SettingsStore.h"
#include "engine/Texture.h"
#include "net/ServerDetails.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <sys/stat.h>

namespace {

using namespace std::chrono_literals;

// Root for what the tests write: FreshFolder makes one folder per test below it, while the gallery
// test puts its picture straight into it.
const std::filesystem::path OUTPUT = BINGO_TEST_OUTPUT;

// Deleting before creating keeps a settings.db or screenshot from an earlier run from deciding a
// test. The name has to be unique to one test, because a second user of it would wipe the first
// one's files.
std::filesystem::path FreshFolder(const std::string& name) {
    const auto dir = OUTPUT / "program" / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

std::optional<engine::Texture> ReadPng(const std::filesystem::path& file) {
    // A file that cannot be opened yields no bytes and no error here, so callers assert on the
    // returned optional before they touch the picture.
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    return engine::Texture::DecodePng(bytes);
}

// The progress bar spans x 460..1460 and y 788..812 (1000x24, centred 260 below the middle).
double BarFilled(const engine::Texture& shot) {
    // One row is enough: y = 800 is the middle of the bar's 788..812. With 250 matching pixels
    // among the 1000 columns the result is 0.25, so the finest step is 0.001.
    int accent = 0;
    for (int x = 460; x < 1460; ++x) {
        const engine::Rgba8 p = shot.GetPixel(x, 800);
        // Thresholds instead of one exact colour leave room for shading. White fails on its blue
        // value, so light text or borders do not count as filled.
        accent += (p.r > 200 && p.g > 170 && p.b < 120) ? 1 : 0;
    }
    return accent / 1000.0;
}

// How many different colours a grid of sample points shows (a blank frame shows one).
std::size_t SampledColours(const engine::Texture& shot) {
    // Every eighth pixel in both directions is looked at, which for a 1920x1080 picture makes 240
    // x 135 = 32400 samples.
    std::set<std::uint32_t> colours;
    for (int y = 0; y < shot.Height(); y += 8) {
        for (int x = 0; x < shot.Width(); x += 8) {
            const engine::Rgba8 p = shot.GetPixel(x, y);
            // Packs the channels into one number the set can compare: red 255, green 128, blue 0
            // becomes 0xFF8000. Alpha is left out, so two pixels that differ only in opacity count
            // once.
            colours.insert(std::uint32_t{p.r} << 16 | std::uint32_t{p.g} << 8 | p.b);
        }
    }
    return colours.size();
}

// The permission bits of a file or folder.
unsigned Mode(const std::filesystem::path& path) {
    struct stat info {};
    // The mask drops the file type bits, so a regular file's 0100600 comes back as 0600. A failed
    // stat gives 0, which matches none of the modes expected below.
    return stat(path.c_str(), &info) == 0 ? info.st_mode & 0777 : 0;
}

// The code stays empty when the client could not be started. An empty optional never equals a
// number, so a comparison with an expected exit code then fails as it should.
struct Outcome {
    std::optional<int> code;
    std::string output; // standard output and standard error together
};

// Runs the client without a display to its end, keeping everything it printed.
Outcome RunClientOutput(const std::vector<std::string>& args,
                        const std::vector<std::string>& unset = {"DISPLAY", "WAYLAND_DISPLAY"}) {
    ChildProcess client;
    // With sh -c the first argument after the script becomes $0, here the client, and the rest
    // become $@. The redirection joins standard error to the output that is read, and exec
    // replaces the shell, so the exit code collected is the client's own.
    std::vector<std::string> argv{"sh", "-c", "exec \"$0\" \"$@\" 2>&1", BINGO_CLIENT};
    argv.insert(argv.end(), args.begin(), args.end());
    Outcome outcome;
    if (!client.Start(argv, {"SDL_AUDIODRIVER=dummy"}, unset)) {
        return outcome;
    }
    // Output is drained before the wait: a client blocked on a full pipe would not come to its
    // end.
    while (const auto line = client.ReadLine(30s)) {
        outcome.output += *line + "\n";
    }
    outcome.code = client.Wait(30s);
    return outcome;
}

// Gives just the exit code, or nullopt if the process did not start. Taking DISPLAY and
// WAYLAND_DISPLAY out of the environment keeps a developer's desktop from influencing the run.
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
    // Port 0 lets the system pick a free port, so parallel runs do not collide. The real port is
    // known only from the line the server prints, which therefore has to be read before the client
    // starts.
    ASSERT_TRUE(server.Start({"node", std::string(BINGO_SOURCE_DIR) + "/server/main.js", "--port",
                              "0", "--host", "127.0.0.1"}));
    const auto listening = server.ReadLine(15s);
    ASSERT_TRUE(listening) << "the local game server did not start";
    const std::string url = listening->substr(listening->find("http://"));

    // The screenshot time has to lie before the quitting time, or the run would end without a
    // picture.
    const auto code = RunClient({"--headless", "--data-dir", (dir / "data").string(), "--server",
                                 url, "--screenshot", (dir / "splash.png").string(), "--at", "1",
                                 "--quit-after", "2"});
    ASSERT_EQ(code, 0);
    auto shot = ReadPng(dir / "splash.png");
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->Width(), 1920);
    const double filled = BarFilled(*shot);
    // The bounds are wide because the progress reached after one second depends on the machine;
    // they rule out just a nearly empty and a nearly full bar.
    EXPECT_GT(filled, 0.05);
    EXPECT_LT(filled, 0.95);
    // The version text sits at the bottom right: light pixels there.
    int light = 0;
    // The area is 380 x 60 pixels and lies right of and below the progress bar, so the bar's own
    // bright pixels cannot be counted as text.
    for (int y = 1010; y < 1070; ++y) {
        for (int x = 1500; x < 1880; ++x) {
            light += shot->GetPixel(x, y).r > 150 ? 1 : 0;
        }
    }
    EXPECT_GT(light, 100);
}

// No --server is given and the data folder is new, so no stored address can help out. Comparing
// with 0 exactly is fine, since zero matching pixels divide to exactly 0.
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

// Code 2 stands for a command line that is refused, code 1 for accepted options whose run then
// fails, and 0 for success, --help included.
TEST(Program, ExitCodesForBadOptionsAndFailures) {
    const auto dir = FreshFolder("exit-codes");
    EXPECT_EQ(RunClient({"--help"}), 0);
    EXPECT_EQ(RunClient({"--nonsense"}), 2);
    EXPECT_EQ(RunClient({"--screenshot", "x.png"}), 2);
    // A server address that would send passwords in the clear is a bad option like any other.
    EXPECT_EQ(RunClient({"--headless", "--data-dir", (dir / "data").string(), "--server",
                         "http://example.com"}),
              2);
    EXPECT_EQ(RunClient({"--headless", "--data-dir", (dir / "data").string(), "--config",
                         (dir / "missing.json").string()}),
              1);
    // A configuration file that is broken or names a refused server: said, and a failure.
    const struct {
        const char* text;
        // A part of the message the client must print, so the user learns the place of the mistake
        // and not merely that there is one.
        const char* says;
    } configs[] = {
        {"{\n  \"server\": \"Staging\"\n  \"eio\": 3\n}", "is not valid JSON: line 3, column 7"},
        {R"({"server": "Staging", "urls": {"staging": "http://staging.example.com"}})",
         "urls.staging: \"http://staging.example.com\" is not https"},
    };
    for (const auto& config : configs) {
        SCOPED_TRACE(config.text);
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the client starts, and opening it again truncates the previous case's text.
        std::ofstream(dir / "config.json") << config.text;
        const auto run =
            RunClientOutput({"--headless", "--data-dir", (dir / "data").string(), "--config",
                             (dir / "config.json").string(), "--quit-after", "0.5"});
        EXPECT_EQ(run.code, 1);
        EXPECT_NE(run.output.find(config.says), std::string::npos) << run.output;
    }
    EXPECT_EQ(RunClient({"--headless", "--data-dir", (dir / "data").string(), "--font",
                         (dir / "missing.ttf").string()}),
              1);
    // Screenshots into a folder that cannot be made: the run fails.
    std::ofstream(dir / "file") << "x";
    // A regular file stands where the parent folder would have to be. That blocks creating the
    // folder even for root, which taking away permissions would not.
    EXPECT_EQ(RunClient({"--headless", "--data-dir", (dir / "data").string(), "--screenshot",
                         (dir / "file" / "shot.png").string(), "--at", "0", "--quit-after", "0.1"}),
              1);
}

TEST(Program, GalleryScreenshotShowsTheWidgets) {
    const auto code = RunClient({"--headless", "--gallery", "--data-dir",
                                 (FreshFolder("gallery") / "data").string(), "--screenshot",
                                 (OUTPUT / "gallery-program.png").string(), "--at", "0.2",
                                 "--quit-after", "0.3"});
    ASSERT_EQ(code, 0);
    const auto shot = ReadPng(OUTPUT / "gallery-program.png");
    ASSERT_TRUE(shot);
    // Widgets, pictures and text in many colours, not an empty frame.
    EXPECT_GT(SampledColours(*shot), 50u);
}

TEST(Program, TheServerOptionHoldsForOneRunAndAMissingAddressIsNamed) {
    const auto dir = FreshFolder("server-once");
    // Both runs share this folder on purpose: the second one shows what the first left behind.
    const std::string data = (dir / "data").string();
    // Nobody listens on the discard port; the run only has to start.
    auto run = RunClientOutput({"--headless", "--data-dir", data, "--server", "http://127.0.0.1:9",
                                "--quit-after", "0.3"});
    ASSERT_EQ(run.code, 0) << run.output;
    EXPECT_EQ(run.output.find("no server address"), std::string::npos) << run.output;
    {
        // The inner block closes the settings database before the second client opens the same
        // file.
        engine::SettingsStore settings;
        ASSERT_TRUE(settings.Open(dir / "data" / "settings.db"));
        EXPECT_EQ(settings.GetString(UnityConstants::ServerDetails::CUSTOM_URL), "");
    }
    // Without --server the client falls back on its settings, where no custom address was stored.
    // It says so, yet the run still counts as a success.
    run = RunClientOutput({"--headless", "--data-dir", data, "--quit-after", "0.3"});
    ASSERT_EQ(run.code, 0) << run.output;
    EXPECT_NE(run.output.find("bingo: no server address: the server is Custom and no custom "
                              "address is stored"),
              std::string::npos)
        << run.output;
}

TEST(Program, TheDataFolderAndItsFilesAreForTheOwnerOnly) {
    const auto dir = FreshFolder("private");
    const auto run = RunClientOutput({"--headless", "--log", "--data-dir", (dir / "data").string(),
                                      "--server", "http://127.0.0.1:9", "--quit-after", "0.3"});
    ASSERT_EQ(run.code, 0) << run.output;
    EXPECT_EQ(Mode(dir / "data"), 0700u);
    for (const char* file : {"settings.db", "bingo.log"}) {
        SCOPED_TRACE(file);
        // Checked apart from the mode, because Mode gives 0 for an absent file and would make it
        // look like wrong permissions.
        ASSERT_TRUE(std::filesystem::exists(dir / "data" / file));
        EXPECT_EQ(Mode(dir / "data" / file), 0600u);
    }
}

TEST(Program, WithoutADisplayAWindowedRunSaysItDrawsOffScreen) {
    const auto dir = FreshFolder("no-display");
    // There is no --headless here, so the client itself has to notice the lack of a display.
    // SDL_VIDEODRIVER is unset too, since an inherited value would pick the driver and bypass that
    // decision.
    const auto run = RunClientOutput({"--data-dir", (dir / "data").string(), "--quit-after", "0.3"},
                                     {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
    ASSERT_EQ(run.code, 0) << run.output;
    EXPECT_NE(run.output.find("bingo: no display found; drawing off-screen"), std::string::npos)
        << run.output;
}

} // namespace
