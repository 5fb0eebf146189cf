/*
 * Supplies the version and product name and settles a device id that several processes can share.
 * DeviceId looks in a map for this run first; otherwise SettleId reads the file, or writes a new
 * id to a temporary file, puts that in place and reads the result back. The order of those steps
 * means that a reader finds a whole id or none, and that processes starting together agree on one.
 * The map and the name have no lock, so callers must not use them from several threads at once.
 */
#include "engine/AppInfo.h"

#include "engine/Log.h"
#include "engine/Paths.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <random>
#include <unistd.h>

#ifndef BINGO_VERSION
#error "BINGO_VERSION must be defined by the build"
#endif

namespace engine {
namespace {

// A static inside a function is built on first use, so the name is ready even for code that runs
// during static initialisation.
std::string& ProductNameStorage() {
    static std::string name = AppInfo::DEFAULT_PRODUCT_NAME;
    return name;
}

// Ids already settled in this run, by file, so the file is read once.
std::map<std::filesystem::path, std::string>& KnownIds() {
    static std::map<std::filesystem::path, std::string> ids;
    return ids;
}

std::array<unsigned char, 16> RandomBytes() {
    std::array<unsigned char, 16> bytes{};
    // getentropy fills up to 256 bytes at once from the system's (or the browser's) source.
    if (getentropy(bytes.data(), bytes.size()) != 0) {
        // The fallback draws one number for each byte and keeps its low eight bits.
        std::random_device device;
        for (auto& b : bytes) {
            b = static_cast<unsigned char>(device());
        }
    }
    return bytes;
}

// The id held by the file, or empty when it is missing or does not hold one.
std::string ReadId(const std::filesystem::path& file, bool& present) {
    // Lets SettleId tell a missing file from one with bad content, since both give an empty id. A
    // file that cannot be opened counts as missing.
    present = false;
    const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return {};
    }
    present = true;
    char buffer[128];
    std::string text;
    ssize_t n;
    // Stops once 1024 bytes are held, so a huge file is not read whole; a good one has 37, the id
    // and a newline.
    while ((n = read(fd, buffer, sizeof buffer)) > 0 && text.size() < 1024) {
        text.append(buffer, static_cast<std::size_t>(n));
    }
    close(fd);
    // WriteTemporary ends the id with a newline, and IsUuidV4 accepts exactly 36 characters.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) {
        text.pop_back();
    }
    return AppInfo::IsUuidV4(text) ? text : std::string();
}

// Writes the id to a fresh temporary file beside `file`, synced, and returns its path.
std::filesystem::path WriteTemporary(const std::filesystem::path& file, const std::string& id) {
    // mkstemp writes the chosen name over the six X, so it needs a buffer it can change. The same
    // folder means the same filesystem, which link and rename both require.
    std::string pattern = file.string() + ".XXXXXX";
    const int fd = mkstemp(pattern.data());
    if (fd < 0) {
        return {};
    }
    const std::string line = id + "\n";
    // A short write counts as failure. The sync comes before the file gets its real name, so that
    // after a crash the name does not lead to missing content.
    const bool ok =
        write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size()) && fsync(fd) == 0;
    close(fd);
    if (!ok) {
        unlink(pattern.c_str());
        return {};
    }
    return pattern;
}

// Makes the new directory entry itself durable. Failure is ignored, as the id can be read either
// way.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

// Suppose two processes both find no file: the first links its id, the link of the second fails,
// and the second then reads back and returns the id of the first.
std::string SettleId(const std::filesystem::path& file) {
    bool present = false;
    std::string id = ReadId(file, present);
    if (!id.empty()) {
        return id;
    }
    const std::string fresh = AppInfo::NewUuidV4();
    const std::filesystem::path temporary = WriteTemporary(file, fresh);
    if (temporary.empty()) {
        Log::Error("AppInfo: cannot write the device id file " + file.string() + ": " +
                   std::strerror(errno) + "; the id holds for this run only");
        return fresh;
    }
    bool placed;
    if (!present) {
        // link() never replaces: when another process made the file first, its id wins.
        placed = link(temporary.c_str(), file.c_str()) == 0;
    } else {
        Log::Warning("AppInfo: the device id file " + file.string() +
                     " holds no valid id; it is replaced");
        placed = rename(temporary.c_str(), file.c_str()) == 0;
    }
    // After a link this removes only the second name of the file; after a rename the name is
    // already gone and the call does nothing. If placing failed, it clears the leftover.
    unlink(temporary.c_str());
    if (placed) {
        SyncFolder(file.parent_path());
    }
    // Whoever placed the file, the id in it is the one everybody uses.
    id = ReadId(file, present);
    if (id.empty()) {
        Log::Error("AppInfo: cannot keep the device id in " + file.string() +
                   "; the id holds for this run only");
        return fresh;
    }
    return id;
}

} // namespace

std::string_view AppInfo::Version() {
    return BINGO_VERSION;
}

const std::string& AppInfo::ProductName() {
    return ProductNameStorage();
}

void AppInfo::SetProductName(std::string name) {
    ProductNameStorage() = std::move(name);
}

std::string AppInfo::DeviceId() {
    return DeviceId(Paths::DataDir() / DEVICE_ID_FILE);
}

std::string AppInfo::DeviceId(const std::filesystem::path& file) {
    auto& known = KnownIds();
    if (auto found = known.find(file); found != known.end()) {
        return found->second;
    }
    std::string id = SettleId(file);
    // Kept even when the id could not be saved, so that later calls in this run return the same
    // one.
    known.emplace(file, id);
    return id;
}

bool AppInfo::IsUuidV4(std::string_view text) {
    if (text.size() != 36) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // 32 hex digits and 4 hyphens make the 36 characters. Upper-case digits are refused.
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-') {
                return false;
            }
        } else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    // Index 14 holds the version digit and index 19 the variant, the first characters of the third
    // and fourth groups.
    const char variant = text[19];
    return text[14] == '4' &&
           (variant == '8' || variant == '9' || variant == 'a' || variant == 'b');
}

std::string AppInfo::NewUuidV4() {
    std::array<unsigned char, 16> bytes = RandomBytes();
    // The high half becomes 4 and the low half stays random: 0xa7 turns into 0x47, which puts '4'
    // at index 14.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40);
    // The top two bits become 10: 0xff turns into 0xbf, which puts 'b' at index 19. The result is
    // 8, 9, a or b.
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80);
    static constexpr char HEX[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Two digits a byte put the hyphens at indexes 8, 13, 18 and 23, where IsUuidV4 expects
        // them.
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            text += '-';
        }
        text += HEX[bytes[i] >> 4];
        text += HEX[bytes[i] & 0x0f];
    }
    return text;
}

} // namespace engine
