// A whole session in log mode on a real connection to the local server: the player logs in,
// changes the password and fills in the card form. Then every place a secret could end up is
// read: the log file and the rest of the data folder (stored settings with their write-ahead
// log, device id), the in-app log viewer's lines and what the process wrote to its standard
// output and error. Neither password nor the card's number or security code may be found.

#include "account/ProfilePanel.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "platform/LogViewer.h"
#include "shell/MyExtension.h"
#include "support/LocalServerTest.h"
#include "wallet/AddCardDetailsPanel.h"
#include "wallet/WalletPanel.h"

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <nlohmann/json.hpp>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr const char* NEW_PASSWORD = "Qv7-new-secret";
constexpr const char* CARD_NUMBER = "4929730125846612";
// The code is three characters: quoted, so that a port or a time holding the digits does not
// count.
constexpr const char* CARD_CVV = "\"836\"";

// The process's standard output and error go to one file while it is held.
class OutputCapture {
public:
    explicit OutputCapture(const fs::path& file) {
        std::fflush(stdout);
        std::fflush(stderr);
        fd_ = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        savedOut_ = ::dup(1);
        savedErr_ = ::dup(2);
        ::dup2(fd_, 1);
        ::dup2(fd_, 2);
    }
    ~OutputCapture() {
        std::fflush(stdout);
        std::fflush(stderr);
        ::dup2(savedOut_, 1);
        ::dup2(savedErr_, 2);
        for (int fd : {fd_, savedOut_, savedErr_}) {
            ::close(fd);
        }
    }
    OutputCapture(const OutputCapture&) = delete;
    OutputCapture& operator=(const OutputCapture&) = delete;

private:
    int fd_ = -1, savedOut_ = -1, savedErr_ = -1;
};

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The demo account of the server's configuration.
struct Account {
    std::string email, password;
};
Account DemoAccount() {
    const auto config = nlohmann::json::parse(ReadAll(BINGO_SERVER_CONFIG));
    return {config.at("demo").at("email"), config.at("demo").at("password")};
}
const Account DEMO = DemoAccount();

std::size_t Count(const std::string& haystack, const std::string& needle) {
    std::size_t count = 0;
    for (std::size_t at = haystack.find(needle); at != std::string::npos;
         at = haystack.find(needle, at + 1)) {
        ++count;
    }
    return count;
}

class SecretsSessionTest : public testsupport::LocalServerTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartServer(BINGO_NODE, BINGO_SERVER_CONFIG));
        FetchFromServer();
        BuildDesigned();
        viewer = engine.Root()->AddChild("LogViewer")->AddComponent<LogViewer>();
        viewer->SetPresent(true);
    }
    void TearDown() override {
        engine::Log::SetFile({});
        LocalServerTest::TearDown();
    }

    bool PopupOpen() const { return popup->GetNode()->ActiveInHierarchy(); }
    std::string PopupText() const { return popupMessage->Text(); }

    // The session itself; a step that does not come through fails the test.
    void PlaySession() {
        ASSERT_TRUE(Until([this] { return Shown(login); }, 20s)) << "no login panel";
        loginEmail->SetText(DEMO.email);
        loginPassword->SetText(DEMO.password);
        login->OnLoginButtonTap(false);
        ASSERT_TRUE(Until([&] { return session.IsLoggedIn; })) << "no login";

        MyExtension::Open(profile);
        ASSERT_TRUE(Until([&] { return !loader->GetNode()->ActiveInHierarchy(); }));
        profile->inputCurrentPassword->SetText(DEMO.password);
        profile->inputNewPassword->SetText(NEW_PASSWORD);
        profile->inputConfirmNewPassword->SetText(NEW_PASSWORD);
        profile->OnChangePasswordButtonTap();
        ASSERT_TRUE(Until([&] { return PopupOpen(); })) << "no answer to the password change";
        EXPECT_NE(PopupText().find("assword"), std::string::npos) << PopupText();
        popupOk->Click();

        MyExtension::Open(wallet->addCardDetailsPanel);
        AddCardDetailsPanel* card = wallet->addCardDetailsPanel;
        card->inputCardNumber->SetText(CARD_NUMBER);
        card->inputCardHolderName->SetText("Dana Demo");
        card->inputCardCVV->SetText("836");
        card->OnPayButtonTap();
        ASSERT_TRUE(Until([&] { return PopupOpen(); })) << "no answer to the card form";
        popupOk->Click();
        Frame(2);
    }

    LogViewer* viewer = nullptr;
};

TEST_F(SecretsSessionTest, NoSinkNoFileAndNoOutputHoldsThePasswordsOrTheCard) {
    const fs::path output = dataDir.parent_path() / (dataDir.filename().string() + "-output.txt");
    engine::Log::SetEnabled(true);
    ASSERT_TRUE(engine::Log::SetFile(engine::Paths::LogFile()));
    {
        OutputCapture capture(output);
        engine::Log::SetConsole(true);
        PlaySession();
        engine::Log::SetConsole(false);
    }
    engine::Log::SetFile({});
    // Failures inside the session were written to the capture.
    ASSERT_FALSE(HasFailure()) << ReadAll(output);

    std::vector<std::pair<std::string, std::string>> places;
    for (const auto& entry : fs::recursive_directory_iterator(dataDir)) {
        if (entry.is_regular_file()) {
            places.emplace_back(entry.path().string(), ReadAll(entry.path()));
        }
    }
    places.emplace_back("standard output and error", ReadAll(output));
    std::string viewerLines;
    for (const std::string& line : viewer->Lines()) {
        viewerLines += line + "\n";
    }
    places.emplace_back("log viewer", viewerLines);

    // The sinks did take the session: its requests are there, masked.
    const std::string logText = ReadAll(engine::Paths::LogFile());
    for (const auto& [what, text] : {std::pair<std::string, std::string>{"log file", logText},
                                     {"log viewer", viewerLines},
                                     {"output", ReadAll(output)}}) {
        EXPECT_NE(text.find("playerChangePassword"), std::string::npos) << what;
        EXPECT_NE(text.find("********"), std::string::npos) << what;
    }
    for (const auto& [where, text] : places) {
        for (const std::string& secret :
             {DEMO.password, std::string(NEW_PASSWORD), std::string(CARD_NUMBER), std::string(CARD_CVV)}) {
            EXPECT_EQ(Count(text, secret), 0u) << secret << " found in " << where;
        }
    }
    fs::remove(output);
}

} // namespace
