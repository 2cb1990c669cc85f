#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

// Writes a RIFF WAVE file of 8000 Hz unsigned 8-bit mono: a "fmt " chunk of 18 bytes, then the
// "data" chunk. The sizes in the header are filled in by Finish to match what was written.
class WavFileWriter
{
public:
    static constexpr std::size_t kHeaderSize = 46;
    static constexpr std::uint32_t kSampleRate = 8000;

    WavFileWriter() = default;
    ~WavFileWriter();
    WavFileWriter(const WavFileWriter&) = delete;
    WavFileWriter& operator=(const WavFileWriter&) = delete;

    // Creates (or truncates) the file and writes the header; false when that fails.
    bool Create(const std::string& path);
    // Appends samples; false when not all of them were written.
    bool Write(const unsigned char* bytes, std::size_t n);
    // Writes the final sizes and closes the file; false when any of that failed.
    bool Finish();

    // The header of a file holding dataBytes of samples.
    static std::array<unsigned char, kHeaderSize> Header(std::uint32_t dataBytes);

private:
    std::FILE* file_ = nullptr;
    std::uint32_t dataBytes_ = 0;
    bool failed_ = false;
};
