/*
 * Checks the version and product name, the making and checking of UUIDs, and the device id that is
 * kept in a file. Processes that start together must agree on one id, so a helper forks real
 * children and collects their answers through pipes. Tests that touch files work in a temporary
 * folder and remove it at the end, and changed process-wide settings are put back for the tests
 * that follow.
 */
#include "engine/AppInfo.h"
#include "support/TempDir.h"
#include "engine/Log.h"
#include "engine/Paths.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <poll.h>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using engine::AppInfo;

using testsupport::MakeTempDir;

namespace {

// A file that cannot be opened gives an empty string, so it shows up as a failed comparison in the
// caller.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Starts `count` processes that each read the device id of `file` at the same moment, and
// returns what each of them got.
std::vector<std::string> DeviceIdsFromChildren(const fs::path& file, int count) {
    // No data ever goes through this pipe; closing its write end is the start signal.
    int go[2];
    if (pipe(go) != 0) {
        return {};
    }
    std::vector<std::pair<pid_t, int>> children;
    for (int i = 0; i < count; ++i) {
        int answer[2];
        if (pipe(answer) != 0) {
            break;
        }
        const pid_t pid = fork();
        if (pid == 0) {
            // A child that hangs is ended by the alarm signal after 20 s, which also keeps waitpid
            // in the parent from blocking for good.
            alarm(20);
            // The child must drop its own copy of the write end, because read reports end of file
            // only when every copy is closed.
            close(go[1]);
            close(answer[0]);
            char start;
            // Every child waits here until all are started, then all race for the file.
            if (read(go[0], &start, 1) < 0) {
                _exit(2);
            }
            const std::string id = AppInfo::DeviceId(file);
            // _exit leaves without running the exit handlers or flushing the stdio buffers that
            // fork copied from the test process.
            _exit(write(answer[1], id.data(), id.size()) == static_cast<ssize_t>(id.size()) ? 0
                                                                                            : 3);
        }
        // With the parent's write end closed, a child that dies without answering shows as end of
        // file and not as a long wait.
        close(answer[1]);
        children.emplace_back(pid, answer[0]);
    }
    close(go[0]);
    close(go[1]); // end of file releases every child at once
    std::vector<std::string> ids;
    for (auto [pid, fd] : children) {
        pollfd waiting{fd, POLLIN, 0};
        char buffer[64] = {};
        ssize_t n = 0;
        // Waits up to 20 s for each child. An id is 36 characters, so it fits the buffer; a
        // time-out or an end of file leaves an empty string, which fails the caller's comparison.
        if (poll(&waiting, 1, 20000) == 1) {
            n = read(fd, buffer, sizeof buffer);
        }
        ids.emplace_back(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
        close(fd);
        int status = 0;
        waitpid(pid, &status, 0);
    }
    return ids;
}

} // namespace

TEST(AppInfo, VersionAndProductName) {
    EXPECT_EQ(AppInfo::Version(), BINGO_VERSION);
    EXPECT_FALSE(AppInfo::Version().empty());
    EXPECT_EQ(AppInfo::ProductName(), "Bingo");
    AppInfo::SetProductName("Bingo Test");
    EXPECT_EQ(AppInfo::ProductName(), "Bingo Test");
    // The name is shared by the whole process, so it is put back for later tests.
    AppInfo::SetProductName(AppInfo::DEFAULT_PRODUCT_NAME);
}

TEST(AppInfo, UuidsAreVersion4AndDistinct) {
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string id = AppInfo::NewUuidV4();
        EXPECT_TRUE(AppInfo::IsUuidV4(id)) << id;
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 200u);

    // The third group must start with 4 for the version, and the fourth with 8, 9, a or b for the
    // variant; 8 and b are the two ends of that range, and 7 lies just below it. The last rows
    // lack the dashes, are one digit short, hold a letter that is not hexadecimal, or are empty.
    const std::pair<const char*, bool> cases[] = {
        {"3f2b8c1e-9d4a-4b7e-8c21-5a6f0e9d1b2c", true},
        {"3f2b8c1e-9d4a-4b7e-bc21-5a6f0e9d1b2c", true},
        {"3F2B8C1E-9D4A-4B7E-8C21-5A6F0E9D1B2C", false}, // we write lower case
        {"3f2b8c1e-9d4a-1b7e-8c21-5a6f0e9d1b2c", false}, // version 1
        {"3f2b8c1e-9d4a-4b7e-7c21-5a6f0e9d1b2c", false}, // wrong variant
        {"3f2b8c1e9d4a4b7e8c215a6f0e9d1b2c", false},
        {"3f2b8c1e-9d4a-4b7e-8c21-5a6f0e9d1b2", false},
        {"3f2b8c1e-9d4a-4b7e-8c21-5a6f0e9d1b2g", false},
        {"", false},
    };
    for (const auto& [text, valid] : cases) {
        EXPECT_EQ(AppInfo::IsUuidV4(text), valid) << text;
    }
}

TEST(AppInfo, DeviceIdIsMadeOnceAndSharedByEveryProcess) {
    const fs::path dir = MakeTempDir("appinfo");
    const fs::path file = dir / "device-id";

    // Several processes start at once on a fresh folder: one id wins, all report it.
    const std::vector<std::string> racers = DeviceIdsFromChildren(file, 4);
    ASSERT_EQ(racers.size(), 4u);
    ASSERT_TRUE(AppInfo::IsUuidV4(racers[0])) << racers[0];
    for (const std::string& id : racers) {
        EXPECT_EQ(id, racers[0]);
    }

    // This process reads the same id, twice, and the file holds it.
    EXPECT_EQ(AppInfo::DeviceId(file), racers[0]);
    EXPECT_EQ(AppInfo::DeviceId(file), racers[0]);
    // The file ends with a line break that is not part of the id DeviceId returns.
    EXPECT_EQ(ReadFile(file), racers[0] + "\n");
    EXPECT_EQ(DeviceIdsFromChildren(file, 1), std::vector<std::string>{racers[0]});

    // No temporary files are left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    fs::remove_all(dir);
}

TEST(AppInfo, ACorruptDeviceIdFileIsReplacedAndLogged) {
    const fs::path dir = MakeTempDir("appinfo");
    // An empty file, a text that is no UUID, and a well-formed UUID of version 1, which must be
    // refused just the same.
    const std::string damaged[] = {"", "not-a-uuid\n", "3f2b8c1e-9d4a-1b7e-8c21-5a6f0e9d1b2c"};
    int n = 0;
    for (const std::string& content : damaged) {
        SCOPED_TRACE(content);
        const fs::path file = dir / ("device-id-" + std::to_string(n++));
        // The temporary stream is closed at the end of this statement, so the content is on file
        // before DeviceId reads it.
        std::ofstream(file) << content;
        std::vector<std::string> lines;
        const int sink = engine::Log::AddSink(
            [&](engine::LogLevel, std::string_view text) { lines.emplace_back(text); });
        const std::string id = AppInfo::DeviceId(file);
        // Removed right after the call, so just the lines from that one call are counted and the
        // callback does not outlive the list it refers to.
        engine::Log::RemoveSink(sink);

        EXPECT_TRUE(AppInfo::IsUuidV4(id)) << id;
        EXPECT_EQ(ReadFile(file), id + "\n");
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("holds no valid id"), std::string::npos) << lines[0];
        // The replacement is what the next run reads.
        EXPECT_EQ(DeviceIdsFromChildren(file, 1), std::vector<std::string>{id});
    }
    fs::remove_all(dir);
}

TEST(AppInfo, DeviceIdLivesInTheDataFolder) {
    const fs::path dir = MakeTempDir("appinfo");
    // Nothing in the test creates this subfolder, so finding the id file in it also shows that the
    // folder is made when needed.
    engine::Paths::SetDataDir(dir / "data");
    const std::string id = AppInfo::DeviceId();
    EXPECT_TRUE(AppInfo::IsUuidV4(id));
    EXPECT_EQ(ReadFile(dir / "data" / AppInfo::DEVICE_ID_FILE), id + "\n");
    // The setting is process-wide and must not keep pointing into the folder that is removed next.
    engine::Paths::SetDataDir({});
    fs::remove_all(dir);
}
