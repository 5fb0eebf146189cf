#include "net/socketio/ReadPacer.h"

#include <algorithm>

namespace socketio {

ReadPacer::Hold ReadPacer::AfterRead(int messages, std::size_t bytes, Clock::time_point now) {
    const Clock::time_point previous = lastRead_;
    lastRead_ = now;
    if (bytes >= READ_ON_BYTES || messages == 0) {
        // A message cut by the read: the rest is likely there already.
        hold_ = Hold{0};
        return hold_;
    }
    if (hold_ > Hold{0}) {
        if (messages >= FLOOD_MESSAGES) {
            hold_ = std::min(hold_ * 2, LONGEST_HOLD);
            return hold_;
        }
        // The flood has thinned out.
        hold_ = Hold{0};
        burst_ = messages;
        return hold_;
    }
    burst_ = now - previous <= FIRST_HOLD ? burst_ + messages : messages;
    if (burst_ >= FLOOD_MESSAGES) {
        burst_ = 0;
        hold_ = FIRST_HOLD;
    }
    return hold_;
}

} // namespace socketio
