/*
 * Cuts incoming chunks of any size into full blocks for the sink and carries the rest over to the
 * next call.
 */
#include "platform/audio/SecondBuffer.h"

#include <algorithm>
#include <cstring>

void SecondBuffer::Append(const unsigned char* bytes, std::size_t n, const LineInSource::Sink& sink)
{
    while (n > 0) {
        // With 7000 bytes held and 3000 arriving, 1000 complete the block and 2000 begin the next.
        const std::size_t take = std::min(n, second_.size() - fill_);
        std::memcpy(second_.data() + fill_, bytes, take);
        fill_ += take;
        bytes += take;
        n -= take;
        if (fill_ == second_.size()) {
            if (sink) {
                sink(second_.data(), second_.size());
            }
            fill_ = 0;
        }
    }
}
