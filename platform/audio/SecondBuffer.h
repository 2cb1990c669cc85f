#pragma once

#include <array>
#include <cstddef>

#include "platform/audio/LineInSource.h"

// Gathers captured bytes into whole seconds; a second is handed on only when it is complete.
class SecondBuffer
{
public:
    void Append(const unsigned char* bytes, std::size_t n, const LineInSource::Sink& sink);
    void Clear() { fill_ = 0; }
    std::size_t Fill() const { return fill_; }

private:
    std::array<unsigned char, LineInSource::kBytesPerSecond> second_{};
    std::size_t fill_ = 0;
};
