#pragma once
// Small helpers shared by the tests: a fresh folder under the build's test folder, an
// environment variable set for one scope, and the local time zone set for one scope.

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <time.h>

namespace testsupport {

// A new empty folder "<prefix>-XXXXXX" under $BINGO_TEST_TMP (or the system's temp folder).
inline std::filesystem::path MakeTempDir(const std::string& prefix) {
    const char* base = std::getenv("BINGO_TEST_TMP");
    const std::filesystem::path root =
        base != nullptr ? std::filesystem::path(base) : std::filesystem::temp_directory_path();
    std::filesystem::create_directories(root);
    std::string pattern = (root / (prefix + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) {
        ADD_FAILURE() << "mkdtemp failed under " << root;
        return {};
    }
    return pattern;
}

// Sets (or, with no value, unsets) an environment variable and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

// Local times are those of `zone` ("UTC") while it is held; the process's own zone after.
class ScopedZone {
public:
    explicit ScopedZone(const char* zone) {
        env_.emplace("TZ", zone);
        tzset();
    }
    ~ScopedZone() {
        env_.reset();
        tzset();
    }
    ScopedZone(const ScopedZone&) = delete;
    ScopedZone& operator=(const ScopedZone&) = delete;

private:
    std::optional<ScopedEnv> env_;
};

} // namespace testsupport
