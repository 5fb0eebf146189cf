#pragma once
// Where the client keeps its files: one data folder per user (stored settings, device id,
// log file, configuration). The folder follows the XDG base directory rules unless an option
// points it elsewhere, and it is created the first time someone asks for it. It holds the
// player's e-mail address and the log, so the folder is made for its owner only (0700) and so
// are the files the client writes there (0600).

#include <filesystem>
#include <system_error>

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

    // Makes `dir` and its missing parents; the folder itself, when made here, is for its owner
    // only. An existing folder is left as it is. `error` is set when it cannot be made.
    static void CreatePrivateDir(const std::filesystem::path& dir, std::error_code& error);

    // Creates `file` (empty) for its owner only when it is missing, and takes group and other
    // access away from an existing one. False when neither can be done.
    static bool MakePrivateFile(const std::filesystem::path& file);
};

} // namespace engine
