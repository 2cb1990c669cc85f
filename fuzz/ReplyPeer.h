#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/serial/MemorySerialLine.h"

// The receiver's side of a line in memory for the fuzz targets: the input is a list of replies
// separated by "|", and every write of the program releases the next one. Time passes only in
// the reads' waits, so a target runs in microseconds whatever the replies are.
class ReplyPeer : public MemorySerialLine::Peer
{
public:
    static constexpr char kSeparator = '|';

    ReplyPeer(const std::uint8_t* data, std::size_t size)
        : rest_(reinterpret_cast<const char*>(data), size)
    {
    }

    bool Receive(std::string_view) override
    {
        if (rest_.empty()) {
            return true;
        }
        const std::size_t end = rest_.find(kSeparator);
        out_.append(rest_.substr(0, end));
        rest_ = end == std::string_view::npos ? std::string_view() : rest_.substr(end + 1);
        return true;
    }
    std::string Send() override
    {
        std::string bytes;
        bytes.swap(out_);
        return bytes;
    }
    void Wait(int) override {}

    bool Exhausted() const { return rest_.empty() && out_.empty(); }

private:
    std::string_view rest_;
    std::string out_;
};
