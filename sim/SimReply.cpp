/*
 * Builds a command's reply as an ordered list of byte pieces with delays. The factories start it
 * with one piece at delay 0, Then appends later ones, and the fault helpers trim or postpone the
 * result.
 */
#include "sim/SimReply.h"

#include <algorithm>
#include <stdexcept>

SimReply SimReply::Bytes(std::string bytes)
{
    SimReply reply;
    reply.segments_.push_back({std::move(bytes), 0.0});
    return reply;
}

SimReply SimReply::Line(std::string_view text)
{
    std::string bytes(text);
    bytes += "\r\n";
    return Bytes(std::move(bytes));
}

SimReply SimReply::Fixed(std::string_view letters, std::string_view value, std::size_t length)
{
    std::string bytes(letters);
    bytes += value;
    bytes += "\r\n";
    return Exact(std::move(bytes), length);
}

SimReply SimReply::Exact(std::string bytes, std::size_t length)
{
    if (bytes.size() != length) {
        throw std::logic_error("reply of " + std::to_string(bytes.size()) + " bytes, expected " +
                               std::to_string(length));
    }
    return Bytes(std::move(bytes));
}

SimReply& SimReply::Then(std::string bytes, double delayMs)
{
    segments_.push_back({std::move(bytes), delayMs});
    return *this;
}

std::string SimReply::Joined() const
{
    std::string all;
    for (const Segment& s : segments_) {
        all += s.bytes;
    }
    return all;
}

void SimReply::CutTail(std::size_t k)
{
    // Cuts from the back across pieces: with pieces of 5 and 3 bytes, k = 4 drops the last and
    // leaves 4 bytes of the first. An emptied piece goes together with its delay.
    while (k > 0 && !segments_.empty()) {
        std::string& last = segments_.back().bytes;
        const std::size_t cut = std::min(k, last.size());
        last.resize(last.size() - cut);
        k -= cut;
        if (last.empty()) {
            segments_.pop_back();
        }
    }
}

void SimReply::DelayBy(double ms)
{
    if (segments_.empty()) {
        return;
    }
    // Later delays count from the piece before, so moving the first one shifts them all.
    segments_.front().delayMs += ms;
}
