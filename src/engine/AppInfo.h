#pragma once
// Facts about this installation of the application: its version (from the build), its product
// name, and a device id that stays the same for this user's data folder across runs.

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class AppInfo {
public:
    static constexpr const char* DEFAULT_PRODUCT_NAME = "Bingo";
    static constexpr const char* DEVICE_ID_FILE = "device-id";

    // The version of the build (the project version).
    static std::string_view Version();

    static const std::string& ProductName();
    static void SetProductName(std::string name);

    // A random UUID (version 4, lower case) kept in the data folder: made on the first call,
    // read on every later one. A file that does not hold one is replaced (and logged). When the
    // file cannot be written, the id lives for this run only, and that is logged too.
    static std::string DeviceId();
    // The same, kept in the given file.
    static std::string DeviceId(const std::filesystem::path& file);

    static bool IsUuidV4(std::string_view text);
    static std::string NewUuidV4();
};

} // namespace engine
