/*
 * Checks how the command line and the JSON configuration are read, and the exact words in which
 * mistakes are reported. ParseAppOptions returns the options together with an error text, which is
 * empty on success. AppConfig::Parse fills the object it is called on and separates two outcomes:
 * an unusable value adds a warning and keeps its default, while broken JSON or a refused address
 * makes the whole call fail.
 */
#include "app/AppConfig.h"
#include "app/AppOptions.h"

#include <gtest/gtest.h>

TEST(AppOptions, ReadsEveryOption) {
    const auto parsed =
        ParseAppOptions({"--server", "http://127.0.0.1:3000", "--config", "c.json", "--data-dir",
                         "d", "--headless", "--screenshot", "a.png", "--at", "1", "--screenshot",
                         "b.png", "--at", "2.5", "--quit-after", "3", "--log", "--gallery"});
    // Comparing with the empty text, not just testing for it, prints the parser's message when
    // this fails.
    ASSERT_EQ(parsed.error, "");
    const AppOptions& o = parsed.options;
    EXPECT_EQ(o.server, "http://127.0.0.1:3000");
    EXPECT_EQ(o.config, std::filesystem::path("c.json"));
    EXPECT_EQ(o.dataDir, std::filesystem::path("d"));
    EXPECT_TRUE(o.headless && o.log && o.gallery);
    ASSERT_EQ(o.screenshots.size(), 2u);
    EXPECT_EQ(o.screenshots[1].file, std::filesystem::path("b.png"));
    // An --at belongs to the --screenshot before it, so the second file gets 2.5 and not 1.
    EXPECT_DOUBLE_EQ(o.screenshots[1].atSeconds, 2.5);
    EXPECT_EQ(o.quitAfter, 3.0);
    EXPECT_TRUE(ParseAppOptions({"--help"}).options.help);
    // Not given on this command line, so this is the default.
    EXPECT_EQ(o.autoplayGame, "bingo");
}

TEST(AppOptions, TheAutomaticPlayersGameKindTurnsThePlayerOn) {
    const auto parsed = ParseAppOptions({"--autoplay-game", "pongo"});
    ASSERT_EQ(parsed.error, "");
    // Plain --autoplay was not passed; naming the game kind is enough.
    EXPECT_TRUE(parsed.options.autoplay);
    EXPECT_EQ(parsed.options.autoplayGame, "pongo");
}

// A screenshot without its time is noticed both at the end of the line and when the next
// --screenshot begins. In "--quit-after -1" the -1 is taken as the value and refused as a time,
// not read as another option.
TEST(AppOptions, BadOptionsSayWhatIsWrong) {
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--bogus"}, "unknown option \"--bogus\""},
        {{"--server"}, "--server needs an address"},
        {{"--screenshot", "a.png"}, "--screenshot a.png needs --at SECONDS"},
        {{"--screenshot", "a.png", "--screenshot", "b.png", "--at", "1"},
         "--screenshot a.png needs --at SECONDS"},
        {{"--at", "1"}, "--at 1 must follow --screenshot FILE"},
        {{"--screenshot", "a.png", "--at", "soon"}, "--at takes a number of seconds, not \"soon\""},
        {{"--quit-after", "-1"}, "--quit-after takes a number of seconds, not \"-1\""},
        {{"--autoplay-game"}, "--autoplay-game needs a game kind (bingo or pongo)"},
        {{"--autoplay-game", "keno"}, "--autoplay-game takes bingo or pongo, not \"keno\""},
        // Passwords would travel in the clear.
        {{"--server", "http://example.com"},
         "--server http://example.com: \"http://example.com\" is not https (http only for a "
         "loopback host)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseAppOptions(c.args).error, c.message);
    }
}

TEST(AppConfig, ReadsTheFileAndKeepsDefaultsForBadValues) {
    AppConfig config;
    std::vector<std::string> warnings;
    std::string error;
    ASSERT_TRUE(config.Parse(R"({
        "server": "staging", "urls": {"staging": "https://staging.example.com"},
        "eio": 3, "video": {"appId": "app-1"}, "productName": "Bingo Night",
        "logMode": {"user": "dev", "passwordSha256": "ab12"},
        "testingDevices": ["dev-1", {"deviceId": "dev-2", "deviceName": "Lab"}],
        "store": {"products": [100, "many"]}, "fonts": {"regular": 7}
    })",
                             warnings, error))
        << error;
    EXPECT_EQ(config.servers.server, UnityConstants::SERVER::Staging);
    EXPECT_EQ(config.servers.stagingUrl, "https://staging.example.com");
    EXPECT_EQ(config.servers.eio, 3);
    EXPECT_EQ(config.videoAppId, "app-1");
    EXPECT_EQ(config.productName, "Bingo Night");
    EXPECT_EQ(config.logModeUser, "dev");
    // A testing device may be a plain id or an object with an id and a name.
    ASSERT_EQ(config.testingDevices.size(), 2u);
    EXPECT_EQ(config.testingDevices[1].deviceName, "Lab");
    // One bad entry rejects the whole list: the 100 in the file was fine, but "many" brings back
    // all four defaults.
    EXPECT_EQ(config.storeProducts, (std::vector<double>{100, 500, 1000, 2500}));
    EXPECT_EQ(config.fontRegular, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    EXPECT_EQ(warnings.size(), 2u); // the products and the font
}

TEST(AppConfig, BrokenFilesAndRefusedAddressesAreErrorsThatSayWhere) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"[1, 2]", "is not a JSON object"},
        {"{\n  \"server\": \"Live\",\n  \"eio\": 4,,\n}", "is not valid JSON: line 3, column 12: "},
        {R"({"urls": {"production": "http://live.example.com"}})",
         "urls.production: \"http://live.example.com\" is not https (http only for a loopback "
         "host)"},
        {R"({"urls": {"tunnel": "https://tunnel.example.com/socket"}})",
         "urls.tunnel: \"https://tunnel.example.com/socket\" is not an origin"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> warnings;
        std::string error;
        EXPECT_FALSE(AppConfig().Parse(c.text, warnings, error));
        // Only the start is compared, since the text after the position is the JSON parser's own
        // explanation.
        EXPECT_TRUE(error.starts_with(c.error)) << error;
    }
}
