#pragma once
// Where the client keeps its files: one data folder per user (stored settings, device id,
// log file, configuration). The folder follows the XDG base directory rules unless an option
// points it elsewhere, and it is created the first time someone asks for it.

#include <filesystem>

namespace engine {

class Paths {
public:
    // The data folder: the override if one is set, else $XDG_DATA_HOME/bingo when that variable
    // holds an absolute path, else ~/.local/share/bingo. The folder is created when missing; a
    // folder that cannot be created is logged and its path returned all the same, so the
    // caller's own open fails with its own clear error.
    static std::filesystem::path DataDir();

    // Points the data folder somewhere else (the data-folder option, tests). An empty path
    // goes back to the default.
    static void SetDataDir(std::filesystem::path path);

    // The data folder as it would be without an override, not created.
    static std::filesystem::path DefaultDataDir();

    // The log file inside the data folder.
    static std::filesystem::path LogFile();
};

} // namespace engine
