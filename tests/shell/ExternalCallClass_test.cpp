/*
 * Checks what leaves the shell for the hosting page and for the system's link opener. The bridge
 * tests put a recording page in place of the real one, call ExternalCallClass and compare the
 * recorded calls as text, in order. The link tests fire a label's link event, let LinkOpener
 * handle it, and read back the file that a helper program writes. Both fixtures change
 * process-wide settings (the current page, the opener, an environment variable), so their
 * destructors put these back for the next test.
 */
#include "ShellTest.h"
#include "engine/Label.h"
#include "engine/UrlOpener.h"
#include "platform/HostPage.h"
#include "shell/ExternalCallClass.h"
#include "shell/GameAssetData.h"
#include "shell/LinkOpener.h"
#include "shell/UIManager.h"
#include "shell/Utility.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

namespace fs = std::filesystem;

class RecordingPage final : public HostPage {
public:
    // Keeps the call as one readable line, with strings in quotes and booleans bare, so a test can
    // compare name, argument order and argument types in a single string.
    void Call(const std::string& function, const std::vector<HostPageArgument>& args) override {
        calls.push_back(Describe(function, args));
        lastArgs = args;
    }
    std::vector<std::string> calls;
    std::vector<HostPageArgument> lastArgs;
};

class BridgeTest : public shelltest::ShellTest {
protected:
    BridgeTest() {
        HostPage::SetCurrent(&page);
        engine::Node* uiNode = Root()->AddChild("UI");
        // The node is switched off while UIManager is added, so that the session is already in
        // gameAssetData when the node becomes active.
        uiNode->SetActive(false);
        ui = uiNode->AddComponent<UIManager>();
        ui->gameAssetData = &session;
        uiNode->SetActive(true);
        bridge = Root()->AddChild("Bridge")->AddComponent<ExternalCallClass>();
    }
    // The destructor body runs before the members are destroyed, so the current page is cleared
    // while `page` still exists.
    ~BridgeTest() override { HostPage::SetCurrent(nullptr); }

    RecordingPage page;
    GameAssetData session;
    UIManager* ui = nullptr;
    ExternalCallClass* bridge = nullptr;
};

TEST_F(BridgeTest, OutgoingCallsNameThePageFunctionWithPlainArguments) {
    ASSERT_EQ(ExternalCallClass::Instance, bridge);
    // With no player id set the call still goes out, carrying "" as its first argument; the second
    // call shows that the id is read from the session at call time.
    bridge->SubscribeRoom("g-7", UnityConstants::GAME_TYPE::bingo); // before login
    session.SetPlayerId("p-1");
    bridge->SubscribeRoom("g-7", UnityConstants::GAME_TYPE::pongo);
    bridge->OpenHostVideo("p-1", "g-7", UnityConstants::GAME_TYPE::bingo, true);
    bridge->CloseHostVideo("p-1", "g-7", UnityConstants::GAME_TYPE::bingo);
    bridge->HideVideoFrame(false);
    bridge->MuteVideoAudioStreams(true);
    bridge->OpenUrl("https://example.com/pay");
    EXPECT_EQ(
        page.calls,
        (std::vector<std::string>{
            R"(subscribeRoom("", "g-7", "bingo"))", R"(subscribeRoom("p-1", "g-7", "pongo"))",
            R"(requestAgoraHostVideoOpen("p-1", "g-7", "bingo", true))",
            R"(closeAgoraHostVideo("p-1", "g-7", "bingo"))", R"(hideAgoraFrame(false))",
            R"(muteAgoraAudioStreams(true))", R"(requestUrlOpen("https://example.com/pay"))"}));
    EXPECT_TRUE(log.Has(R"(ExternalCallClass.OpenUrl: requestUrlOpen("https://example.com/pay"))"));
}

TEST_F(BridgeTest, TheDesktopPageOnlyLogs) {
    // The fixture's page stays alive but is no longer current, so an empty `calls` shows that
    // nothing reached it.
    HostPage::SetCurrent(nullptr);
    bridge->HideVideoFrame(true);
    EXPECT_TRUE(page.calls.empty());
    EXPECT_TRUE(log.Has("Host page: no hosting page on the desktop, not called: "
                        "hideAgoraFrame(true)"));
}

TEST_F(BridgeTest, AProfilePictureFromThePageIsLoggedByLengthOnly) {
    // The picture is 4000 equal characters, so four of them in a row in a log line would give away
    // that some of the data was written there.
    const std::string picture(4000, 'A');
    ui->ReceiveProfileBase64Data(picture);
    EXPECT_TRUE(log.Has("UIManager.ReceiveProfileBase64Data: 4000 characters"));
    for (const auto& line : log.lines) {
        EXPECT_EQ(line.find("AAAA"), std::string::npos) << line;
    }
}

// The opener of the engine's tests records the address it was given.
class LinkOpenerTest : public shelltest::ShellTest {
protected:
    LinkOpenerTest() {
        const char* tmp = std::getenv("BINGO_TEST_TMP");
        // One folder per test: tests may run in parallel.
        dir = fs::path(tmp != nullptr ? tmp : "/tmp") /
              (std::string("shell-link-opener-") +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        record = dir / "record";
        // A record left by an earlier run would make Opened() return at once with an old address.
        fs::remove(record);
        setenv("BINGO_URL_RECORD", record.c_str(), 1);
        engine::UrlOpener::SetOpener(std::string(BINGO_SOURCE_DIR) +
                                     "/tests/engine/support/record-url");
        engine::Node* node = Root()->AddChild("Terms");
        label = node->AddComponent<engine::Label>();
        label->SetText(R"(Read the <link="https://example.com/terms">terms</link>.)");
        // LinkOpener gets no reference to the label; sharing the node is what ties the two
        // together.
        node->AddComponent<LinkOpener>();
    }
    ~LinkOpenerTest() override {
        engine::UrlOpener::SetOpener(engine::UrlOpener::DEFAULT_OPENER);
        unsetenv("BINGO_URL_RECORD");
    }

    // What the opener got, once it has run (bounded wait).
    std::optional<std::string> Opened() {
        // The opener does its work apart from the test, so the file is polled: 200 tries of 10 ms,
        // about two seconds, before giving up with nullopt.
        for (int i = 0; i < 200 && !fs::exists(record); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (!fs::exists(record)) {
            return std::nullopt;
        }
        std::ifstream in(record);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path dir, record;
    engine::Label* label = nullptr;
};

TEST_F(LinkOpenerTest, AClickOnALinkOpensExactlyItsId) {
    label->onLinkClicked.Invoke("https://example.com/terms");
    EXPECT_EQ(Opened(), "1\nhttps://example.com/terms");
}

// Information pages give their contact addresses as mail and phone links.
TEST_F(LinkOpenerTest, ContactLinksOpen) {
    for (const char* id : {"mailto:support@example.com", "tel:+4722334455"}) {
        SCOPED_TRACE(id);
        // Without this the second round would find the first round's file and compare the wrong
        // address.
        fs::remove(record);
        label->onLinkClicked.Invoke(id);
        EXPECT_EQ(Opened(), std::string("1\n") + id);
    }
}

TEST_F(LinkOpenerTest, PlainTextAndUnsafeAddressesOpenNothing) {
    for (const char* id :
         {"", "http://example.com/plain", "javascript:alert(1)", "file:///etc/passwd",
          "support@example.com", "mailto:"}) {
        label->onLinkClicked.Invoke(id);
    }
    // http is accepted only for the local server.
    EXPECT_FALSE(Utility::OpenLink("ftp://example.com/x"));
    // An opener started by mistake would need a moment to write, so checking for the file at once
    // would prove little.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(fs::exists(record));
}

} // namespace
