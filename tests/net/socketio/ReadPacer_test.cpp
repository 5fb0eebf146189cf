/*
 * Feeds scripted series of reads to ReadPacer and compares the hold it returns after each one.
 * Every case gets a fresh pacer; OnSend is called first where a message of ours went out, then
 * time moves on by the read's gap and AfterRead gets the counts.
 */
#include "net/socketio/ReadPacer.h"

#include <gtest/gtest.h>
#include <vector>

namespace socketio {
namespace {

using namespace std::chrono_literals;
using Hold = ReadPacer::Hold;

struct Read {
    // Time since the previous read.
    ReadPacer::Hold after;
    // Zero means that the read brought just part of a message, as at the end of the bulk case.
    int messages;
    std::size_t bytes;
    // A message of ours goes out before this read.
    bool sentBefore = false;
};

struct Case {
    const char* name;
    std::vector<Read> reads;
    // The hold after each read.
    std::vector<Hold> holds;
};

TEST(ReadPacer, HoldsReadsBackOnlyInAFloodAndLongerTheLongerItLasts) {
    // Eight messages in quick succession start a flood: 3 + 3 + 2 gives the first hold of 1000 us.
    // A 2 ms pause or a request of ours restarts the count, so 4 + 3 twice stays below it. While
    // the flood lasts the hold doubles up to 8000 us.
    const std::vector<Case> cases = {
        {"answers one at a time, each after a request of ours",
         {{100us, 1, 40, true}, {100us, 1, 40, true}, {100us, 1, 40, true}, {100us, 1, 40, true},
          {100us, 1, 40, true}, {100us, 1, 40, true}, {100us, 1, 40, true}, {100us, 1, 40, true},
          {100us, 1, 40, true}},
         {0us, 0us, 0us, 0us, 0us, 0us, 0us, 0us, 0us}},
        {"a game's broadcasts, seconds apart",
         {{3s, 1, 30}, {3s, 2, 300}, {3s, 1, 30}, {3s, 4, 900}, {3s, 1, 30}},
         {0us, 0us, 0us, 0us, 0us}},
        {"a few messages a read, quickly: a flood from the eighth",
         {{5s, 3, 60}, {200us, 3, 60}, {200us, 2, 40}},
         {0us, 0us, 1000us}},
        {"quick reads split by a pause count again from the pause",
         {{5s, 4, 80}, {200us, 3, 60}, {2ms, 4, 80}, {200us, 3, 60}},
         {0us, 0us, 0us, 0us}},
        {"a lasting flood doubles the hold up to half a frame",
         {{5s, 8, 160}, {1ms, 20, 400}, {2ms, 40, 800}, {4ms, 80, 1600}, {8ms, 160, 3200},
          {8ms, 160, 3200}},
         {1000us, 2000us, 4000us, 8000us, 8000us, 8000us}},
        {"a window that brings less than a flood ends the hold",
         {{5s, 8, 160}, {1ms, 20, 400}, {2ms, 3, 60}, {200us, 1, 20}},
         {1000us, 2000us, 0us, 0us}},
        {"bulk reads and a cut message are read on at once",
         {{5s, 8, 160}, {1ms, 40, 16 * 1024}, {100us, 30, 600}, {1ms, 0, 600}},
         {1000us, 0us, 1000us, 0us}},
        {"a request of ours breaks a burst",
         {{5s, 4, 80}, {200us, 3, 60, true}, {200us, 3, 60}},
         {0us, 0us, 0us}},
    };
    for (const auto& c : cases) {
        ReadPacer pacer;
        auto now = ReadPacer::Clock::time_point{} + 1h;
        std::vector<Hold> holds;
        for (const auto& read : c.reads) {
            if (read.sentBefore) {
                pacer.OnSend();
            }
            now += read.after;
            holds.push_back(pacer.AfterRead(read.messages, read.bytes, now));
        }
        // The lists are compared whole, so a case needs exactly one hold per read.
        EXPECT_EQ(holds, c.holds) << c.name;
    }
}

} // namespace
} // namespace socketio
