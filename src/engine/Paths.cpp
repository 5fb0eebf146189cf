/*
 * Finds the per-user data folder and creates private folders and files with POSIX calls. DataDir
 * uses the override or DefaultDataDir, working it out anew on each call, and LogFile builds on it,
 * so asking for the log path can also create the folder.
 */
#include "engine/Paths.h"

#include "engine/Log.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace engine {
namespace {

constexpr const char* APP_FOLDER = "bingo";
constexpr const char* LOG_FILE_NAME = "bingo.log";

// An empty path means no override is set.
std::filesystem::path& Override() {
    static std::filesystem::path path;
    return path;
}

std::filesystem::path HomeDir() {
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
        return home;
    }
    // No usable HOME (a service account, a stripped environment): ask the user database.
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system states no limit, hence the fallback size.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A missing user is reported as success with `found` null, so both are tested. `pw_dir` points
    // into `buffer`; the returned path copies it before the buffer goes.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
        found != nullptr && found->pw_dir != nullptr && found->pw_dir[0] == '/') {
        return found->pw_dir;
    }
    return {};
}

} // namespace

std::filesystem::path Paths::DefaultDataDir() {
    // The XDG rules say a relative value is invalid and must be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
        return std::filesystem::path(xdg) / APP_FOLDER;
    }
    std::filesystem::path home = HomeDir();
    if (home.empty()) {
        // Last resort: the working folder, so the program still runs.
        std::error_code ec;
        return std::filesystem::current_path(ec) / ("." + std::string(APP_FOLDER));
    }
    return home / ".local" / "share" / APP_FOLDER;
}

std::filesystem::path Paths::DataDir() {
    std::filesystem::path dir = Override().empty() ? DefaultDataDir() : Override();
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        CreatePrivateDir(dir, ec);
        if (ec) {
            Log::Error("Paths: cannot create the data folder " + dir.string() + ": " +
                       ec.message());
        }
    }
    return dir;
}

void Paths::SetDataDir(std::filesystem::path path) {
    Override() = std::move(path);
}

std::filesystem::path Paths::LogFile() {
    return DataDir() / LOG_FILE_NAME;
}

void Paths::CreatePrivateDir(const std::filesystem::path& dir, std::error_code& error) {
    error.clear();
    if (std::filesystem::is_directory(dir, error)) {
        return;
    }
    error.clear();
    const std::filesystem::path parent = dir.parent_path();
    if (!parent.empty()) {
        std::filesystem::create_directories(parent, error);
        if (error) {
            return;
        }
    }
    // Missing parents were made above with default permissions; only this last folder is made with
    // owner-only access.
    if (mkdir(dir.c_str(), S_IRWXU) != 0) {
        // Saved at once, as the folder check below may change errno.
        const int code = errno;
        // Made meanwhile by someone else: fine when it is a folder.
        if (!(code == EEXIST && std::filesystem::is_directory(dir, error))) {
            error = std::error_code(code, std::generic_category());
        }
    }
}

bool Paths::MakePrivateFile(const std::filesystem::path& file) {
    // The mode applies only when the file is created, and without O_TRUNC existing content stays.
    const int fd = open(file.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        return false;
    }
    struct stat info {};
    bool ok = fstat(fd, &info) == 0;
    if (ok && (info.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        // Keeps the owner's bits alone: 0644 becomes 0600. Using the descriptor ensures that the
        // file checked is the file changed.
        ok = fchmod(fd, info.st_mode & S_IRWXU) == 0;
    }
    close(fd);
    return ok;
}

} // namespace engine
