/*
 * Checks the desktop push service, which takes its messages from a text file that grows line by
 * line, and the parsing of a message's data. The tests append to the file, call Poll and compare
 * what the callbacks collected in the two lists.
 */
#include "platform/PushService.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

class DesktopPushServiceTest : public ::testing::Test {
protected:
    void SetUp() override { file = testsupport::MakeTempDir("push") / "push.jsonl"; }
    void TearDown() override { std::filesystem::remove_all(file.parent_path()); }

    void Append(const std::string& text) {
        // Binary mode keeps the line ends as written, and closing the stream on return puts the
        // text in the file before the next Poll.
        std::ofstream out(file, std::ios::app | std::ios::binary);
        out << text;
    }

    // A service whose deliveries land in the two lists.
    void Listen(DesktopPushService& service) {
        service.SetTokenReceived([this](const std::string& token) { tokens.push_back(token); });
        service.SetMessageReceived(
            [this](const PushMessage& message) { messages.push_back(message.text); });
    }

    std::filesystem::path file;
    std::vector<std::string> tokens;
    std::vector<std::string> messages;
};

TEST_F(DesktopPushServiceTest, TheTokenComesOnceAndEachCompletedNewLineIsOneMessage) {
    Append("{\"message\":\"written before the start\"}\n");
    DesktopPushService service(file, "device-1");
    Listen(service);
    service.Poll();
    service.Poll();
    EXPECT_EQ(tokens, std::vector<std::string>{"desktop-device-1"});
    EXPECT_TRUE(messages.empty());

    // A line still being written waits for its end; blank lines are no messages.
    Append("{\"message\":\"one\"}\r\n\n{\"message\":");
    // Three pieces are waiting: a finished line, a blank one and the start of another. Only the
    // first is delivered, without its carriage return; the unfinished start is joined to "two" at
    // the next Poll.
    service.Poll();
    EXPECT_EQ(messages, std::vector<std::string>{"{\"message\":\"one\"}"});
    Append("\"two\"}\n");
    service.Poll();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1], "{\"message\":\"two\"}");

    // An emptied file starts over.
    std::filesystem::resize_file(file, 0);
    // Polling while the file is empty lets the service notice that it shrank before new text
    // arrives.
    service.Poll();
    Append("{\"message\":\"three\"}\n");
    service.Poll();
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[2], "{\"message\":\"three\"}");
}

TEST(PushMessageTest, DataReadsAnObjectOfTextsAndRefusesAnythingElse) {
    const auto data = PushMessage{R"({"notificationType":"normal","message":"Hi"})"}.Data();
    EXPECT_EQ(data.at("notificationType"), "normal");
    EXPECT_EQ(data.at("message"), "Hi");
    // Text that is not JSON, an array, and an object with a number as value end in the same
    // exception type, so a caller has one thing to catch.
    for (const char* text : {"not json", "[1]", R"({"message":3})"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(PushMessage{text}.Data(), std::runtime_error);
    }
}

} // namespace
