#pragma once
// When the next read of a WebSocket waits. Small messages that come faster than the thread
// wakes for them arrive a few per wake-up, and each wake-up costs more than their decoding;
// the sender, never held back, then writes them one system call each. So in a flood the next
// read waits: first a millisecond, twice as long after each window that brought a flood again,
// up to half a 60 Hz frame (the program's frame loop reads once a frame anyway). Answers and a
// game's broadcasts come one at a time and are read at once.

#include <chrono>
#include <cstddef>

namespace socketio {

class ReadPacer {
public:
    using Clock = std::chrono::steady_clock;
    using Hold = std::chrono::microseconds;

    // Messages in reads less than FIRST_HOLD apart, none sent by us in between, that make a
    // flood; and the least a window must bring to go on with one.
    static constexpr int FLOOD_MESSAGES = 8;
    static constexpr Hold FIRST_HOLD{1000};
    static constexpr Hold LONGEST_HOLD{8000};
    // A read this large is not held back: the data comes in bulk (a TLS read brings at most a
    // record of 16 KB), and each wake-up is worth it.
    static constexpr std::size_t READ_ON_BYTES = 16 * 1024;

    // After a read of bytes that completed messages: how long the next read waits (zero: it
    // starts now).
    Hold AfterRead(int messages, std::size_t bytes, Clock::time_point now);
    // A message of ours went out: its answer may be awaited.
    void OnSend() { burst_ = 0; }

private:
    Hold hold_{0};
    int burst_ = 0;
    Clock::time_point lastRead_{};
};

} // namespace socketio
