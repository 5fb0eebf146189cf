#pragma once
// A program started by a test (the local game server, Xvfb, the client itself), ended by its
// id when the test is done. Every wait on it has a time limit.

#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Starts `argv` (argv[0] looked up on PATH) with its standard output readable, extra
    // environment entries ("NAME=value") added and the names in `unset` removed.
    bool Start(const std::vector<std::string>& argv, std::vector<std::string> extraEnv = {},
               const std::vector<std::string>& unset = {});
    // The next line of its output, or nothing when none came within the limit.
    std::optional<std::string> ReadLine(std::chrono::milliseconds limit);
    // Its exit code once it ended within the limit (killed when it did not).
    std::optional<int> Wait(std::chrono::milliseconds limit);
    void Kill();
    pid_t Pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    int output_ = -1;
    std::string buffer_;
};
