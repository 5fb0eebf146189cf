/*
 * Runs the settings store against real database files and checks typed values, defaults, deletion,
 * failed opens and a writer that gets killed. The fixture gives each test a fresh file, and its
 * Reopen closes the store and opens the same file again, so later reads must come from disk. The
 * last two tests handle their own stores, because one needs the open to fail and the other writes
 * from a forked child.
 */
#include "engine/SettingsStore.h"
#include "support/TempDir.h"

#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using engine::SettingsStore;

using testsupport::MakeTempDir;

namespace {

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = MakeTempDir("settings");
        file = dir / "settings.db";
        auto opened = store.Open(file);
        ASSERT_TRUE(opened) << opened.error;
    }
    // Closing comes first so that the folder is not removed under an open database. GoogleTest
    // also calls this after a failed SetUp, so Close has to cope with a store that did not open.
    void TearDown() override {
        store.Close();
        fs::remove_all(dir);
    }
    // A failed ASSERT leaves this helper but not the test that called it, which then goes on with
    // a closed store.
    void Reopen() {
        store.Close();
        auto opened = store.Open(file);
        ASSERT_TRUE(opened) << opened.error;
    }

    fs::path dir;
    fs::path file;
    SettingsStore store;
};

} // namespace

TEST_F(SettingsStoreTest, EachKindRoundTripsAndSurvivesReopening) {
    // The explicit length keeps the zero byte; built from the bare literal, the string would end
    // at "a".
    const std::string withNul("a\0b", 3);
    const std::string queue = R"({"iapDataList":[{"productValue":4.99},{"productValue":9.99}]})";
    ASSERT_TRUE(store.SetInt("REMEMBER_CREDENTIALS", 1));
    ASSERT_TRUE(store.SetInt("lowest", std::numeric_limits<std::int32_t>::min()));
    ASSERT_TRUE(store.SetInt("highest", std::numeric_limits<std::int32_t>::max()));
    ASSERT_TRUE(store.SetFloat("volume", 0.35f));
    ASSERT_TRUE(store.SetFloat("far", std::numeric_limits<float>::infinity()));
    // SQLite turns a NaN bound as a double into NULL, so a store that simply passed it through
    // could read it back as missing.
    ASSERT_TRUE(store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN()));
    ASSERT_TRUE(store.SetString("EMAILUSERNAME", "anna@example.com"));
    ASSERT_TRUE(store.SetString("IAPOfflineData", queue));
    ASSERT_TRUE(store.SetString("unicode", "Selvblokkering: 7 dager \xF0\x9F\x8E\xB1"));
    ASSERT_TRUE(store.SetString("nul", withNul));
    ASSERT_TRUE(store.SetString("empty", ""));

    // Pass 0 reads from the store that did the writing; the Reopen at the end of the loop makes
    // pass 1 read what reached the file.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "same store" : "after reopening");
        EXPECT_EQ(store.GetInt("REMEMBER_CREDENTIALS", 0), 1);
        EXPECT_EQ(store.GetInt("lowest"), std::numeric_limits<std::int32_t>::min());
        EXPECT_EQ(store.GetInt("highest"), std::numeric_limits<std::int32_t>::max());
        // Exact comparison is right here: a float widened to double and narrowed again is the same
        // number.
        EXPECT_EQ(store.GetFloat("volume"), 0.35f);
        EXPECT_EQ(store.GetFloat("far"), std::numeric_limits<float>::infinity());
        // NaN is not equal to itself, hence isnan. The default of 1.0 makes a lost key fail the
        // check.
        EXPECT_TRUE(std::isnan(store.GetFloat("nan", 1.0f)));
        EXPECT_EQ(store.GetString("EMAILUSERNAME"), "anna@example.com");
        EXPECT_EQ(store.GetString("IAPOfflineData"), queue);
        EXPECT_EQ(store.GetString("unicode"), "Selvblokkering: 7 dager \xF0\x9F\x8E\xB1");
        EXPECT_EQ(store.GetString("nul"), withNul);
        // The different default tells a stored empty string from an absent key.
        EXPECT_EQ(store.GetString("empty", "default"), "");
        EXPECT_TRUE(store.HasKey("empty"));
        Reopen();
    }
}

TEST_F(SettingsStoreTest, AbsentKeysAndOtherKindsGiveTheDefault) {
    EXPECT_EQ(store.GetInt("NOTIFICATION_STATUS", 1), 1);
    EXPECT_EQ(store.GetFloat("missing", 1.5f), 1.5f);
    EXPECT_EQ(store.GetString("CUSTOM_URL", "none"), "none");
    // The reads above must not have created the key by handing out its default.
    EXPECT_FALSE(store.HasKey("NOTIFICATION_STATUS"));

    ASSERT_TRUE(store.SetString("SERVER_INDEX", "2"));
    // The text "2" is not converted: a getter of another kind gives its default, here -1.
    EXPECT_EQ(store.GetInt("SERVER_INDEX", -1), -1);
    EXPECT_EQ(store.GetFloat("SERVER_INDEX", -1.0f), -1.0f);

    // Writing another kind replaces the value and its kind.
    ASSERT_TRUE(store.SetInt("SERVER_INDEX", 3));
    EXPECT_EQ(store.GetInt("SERVER_INDEX", -1), 3);
    EXPECT_EQ(store.GetString("SERVER_INDEX", "none"), "none");
    ASSERT_TRUE(store.SetFloat("SERVER_INDEX", 2.0f));
    // 2.0 is a whole number, yet it was stored as a float, so the integer getter still gives -1.
    EXPECT_EQ(store.GetInt("SERVER_INDEX", -1), -1);
    EXPECT_EQ(store.GetFloat("SERVER_INDEX"), 2.0f);
}

TEST_F(SettingsStoreTest, KeysAreDataNeverSql) {
    // If the key were pasted into the statement, its quote would end the literal and the rest
    // would run as SQL; "keep" shows that the table is still there.
    const std::string hostile = "x'); DROP TABLE settings; --";
    ASSERT_TRUE(store.SetString("keep", "kept"));
    ASSERT_TRUE(store.SetString(hostile, "value"));
    ASSERT_TRUE(store.SetInt("a_c", 1));
    // Both keys hold LIKE wildcards. Matched as a pattern, "a%" would also cover "a_c", and the
    // deletion below would remove both.
    ASSERT_TRUE(store.SetInt("a%", 2));

    EXPECT_EQ(store.GetString(hostile), "value");
    EXPECT_EQ(store.GetString("keep"), "kept");
    EXPECT_EQ(store.GetInt("abc", -1), -1);
    EXPECT_EQ(store.GetInt("a_c"), 1);
    EXPECT_EQ(store.GetInt("a%"), 2);
    // Keys are case-sensitive, whereas LIKE ignores the case of ASCII letters by default.
    EXPECT_FALSE(store.HasKey("A_C"));
    ASSERT_TRUE(store.DeleteKey("a%"));
    EXPECT_TRUE(store.HasKey("a_c"));
}

TEST_F(SettingsStoreTest, DeleteKeyAndDeleteAllLastAcrossReopening) {
    ASSERT_TRUE(store.SetString("EMAILUSERNAME", "anna"));
    ASSERT_TRUE(store.SetInt("SOUND_STATUS", 0));
    ASSERT_TRUE(store.SetInt("SERVER_INDEX", 2));

    EXPECT_TRUE(store.DeleteKey("EMAILUSERNAME"));
    // Deleting a key that does not exist counts as success.
    EXPECT_TRUE(store.DeleteKey("never-there"));
    Reopen();
    EXPECT_FALSE(store.HasKey("EMAILUSERNAME"));
    EXPECT_EQ(store.GetString("EMAILUSERNAME", "gone"), "gone");
    // The default is the opposite of the stored 0, so a lost value would show up as 1.
    EXPECT_EQ(store.GetInt("SOUND_STATUS", 1), 0);

    EXPECT_TRUE(store.DeleteAll());
    Reopen();
    EXPECT_FALSE(store.HasKey("SOUND_STATUS"));
    EXPECT_EQ(store.GetInt("SERVER_INDEX", 0), 0);
    // The store still takes writes after being emptied.
    EXPECT_TRUE(store.SetInt("SERVER_INDEX", 1));
    EXPECT_EQ(store.GetInt("SERVER_INDEX", 0), 1);
}

TEST(SettingsStoreOpen, UnusableFilesAreReportedAndTheStoreStaysClosed) {
    const fs::path dir = MakeTempDir("settings");
    const fs::path garbage = dir / "garbage.db";
    std::ofstream(garbage) << "this is not an SQLite database, not even close to one....";

    // SQLite creates a missing file but not a missing folder. It also puts off reading a file's
    // header until first use, so Open must go beyond merely opening to notice the garbage.
    for (const fs::path& path : {dir / "no-such-folder" / "settings.db", garbage}) {
        SCOPED_TRACE(path.string());
        SettingsStore store;
        auto opened = store.Open(path);
        EXPECT_FALSE(opened);
        EXPECT_FALSE(opened.error.empty());
        EXPECT_FALSE(store.IsOpen());
        // A closed store can still be called: reads give the default and writes return false.
        EXPECT_EQ(store.GetInt("SOUND_STATUS", 1), 1);
        EXPECT_EQ(store.GetString("CUSTOM_URL", "none"), "none");
        EXPECT_FALSE(store.SetInt("SOUND_STATUS", 0));
        EXPECT_FALSE(store.HasKey("SOUND_STATUS"));
    }
    fs::remove_all(dir);
}

// SIGKILL runs no destructors and flushes nothing, so each write must have left the process by the
// time its setter returned. This covers a killed process, not a power cut, since the system's file
// cache outlives the process.
TEST(SettingsStoreDurability, AWriterKilledRightAfterItsWritesLosesNothing) {
    const fs::path dir = MakeTempDir("settings");
    const fs::path file = dir / "settings.db";
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The writer: its last write is followed at once by the kill.
        close(ready[0]);
        // Ends the child by itself should the parent die first; 30 seconds is longer than the 20
        // the parent waits.
        alarm(30);
        SettingsStore store;
        if (!store.Open(file)) {
            _exit(2);
        }
        bool ok = true;
        for (int i = 0; i <= 20; ++i) {
            // The call stands left of && so that each write is still made after one has failed.
            ok = store.SetInt("count", i) && ok;
        }
        ok = store.SetString("IAPOfflineData", R"({"iapDataList":[{"productValue":4.99}]})") && ok;
        ok = store.SetFloat("volume", 0.6f) && ok;
        const char signal = ok ? 'w' : 'f';
        if (write(ready[1], &signal, 1) != 1) {
            _exit(3);
        }
        // The child must stay here: leaving the block would run the parent's checks a second time
        // and destroy the store in an orderly way, which the test must avoid.
        for (;;) {
            pause();
        }
    }

    // With the parent's write end closed, a child that dies early causes end of file, so the wait
    // ends at once instead of after 20 seconds.
    close(ready[1]);
    pollfd waiting{ready[0], POLLIN, 0};
    char signal = 0;
    const bool heard = poll(&waiting, 1, 20000) == 1 && read(ready[0], &signal, 1) == 1;
    // Killing and reaping come before the assertions, so a failed check leaves no child behind.
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(ready[0]);
    ASSERT_TRUE(heard) << "the writer never reported its writes";
    ASSERT_EQ(signal, 'w') << "a write of the child failed";
    // Rules out an end by the alarm or by one of the _exit calls, where the kill would have proved
    // nothing.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    SettingsStore store;
    auto opened = store.Open(file);
    ASSERT_TRUE(opened) << opened.error;
    EXPECT_EQ(store.GetInt("count", -1), 20);
    EXPECT_EQ(store.GetString("IAPOfflineData"), R"({"iapDataList":[{"productValue":4.99}]})");
    EXPECT_EQ(store.GetFloat("volume"), 0.6f);
    store.Close();
    fs::remove_all(dir);
}
