/*
 * Streams 8-bit samples to disk behind a header whose sizes are not known until the end. Create
 * writes the header with a data size of zero to hold its place, Write appends and counts, and
 * Finish returns to the start and overwrites the header with the counted size. A short write sets
 * failed_, which blocks further writes and makes Finish report false, though the file is still
 * completed and closed.
 */
#include "controllers/WavFileWriter.h"

#include <cstring>
#include <limits>

namespace {

constexpr std::uint32_t kFormatChunkSize = 18;
constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kChannels = 1;
constexpr std::uint16_t kBlockAlign = 1;
constexpr std::uint16_t kBitsPerSample = 8;
// "WAVE" + the "fmt " chunk + the "data" chunk's own header.
constexpr std::uint32_t kRiffOverhead = 4 + 8 + kFormatChunkSize + 8;
// The largest data chunk whose RIFF size (with the pad byte) still fits 32 bits.
constexpr std::uint32_t kMaxDataBytes =
    std::numeric_limits<std::uint32_t>::max() - kRiffOverhead - 1;

// Fills the header front to back without checking bounds, so the calls in Header must add up to
// exactly kHeaderSize: 16 bytes of tags, 20 of U32 and 10 of U16 make 46.
class HeaderBuilder
{
public:
    explicit HeaderBuilder(std::array<unsigned char, WavFileWriter::kHeaderSize>& out) : out_(out)
    {
    }
    void Tag(const char* fourCc)
    {
        std::memcpy(out_.data() + at_, fourCc, 4);
        at_ += 4;
    }
    // Shifting puts the low byte first on any machine: 8000 becomes 40 1F 00 00 in hex.
    void U32(std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i) {
            out_[at_++] = static_cast<unsigned char>(v >> (8 * i));
        }
    }
    void U16(std::uint16_t v)
    {
        out_[at_++] = static_cast<unsigned char>(v);
        out_[at_++] = static_cast<unsigned char>(v >> 8);
    }

private:
    std::array<unsigned char, WavFileWriter::kHeaderSize>& out_;
    std::size_t at_ = 0;
};

} // namespace

// The result is lost here; a caller that must know of a failure calls Finish itself.
WavFileWriter::~WavFileWriter()
{
    Finish();
}

std::array<unsigned char, WavFileWriter::kHeaderSize> WavFileWriter::Header(std::uint32_t dataBytes)
{
    std::array<unsigned char, kHeaderSize> header{};
    HeaderBuilder b(header);
    // An odd data chunk is followed by one pad byte, counted in the RIFF size but not in the data
    // size. For 5 samples these are 38 + 5 + 1 = 44 and 5.
    const std::uint32_t pad = dataBytes & 1U;
    b.Tag("RIFF");
    b.U32(kRiffOverhead + dataBytes + pad);
    b.Tag("WAVE");
    b.Tag("fmt ");
    b.U32(kFormatChunkSize);
    b.U16(kFormatPcm);
    b.U16(kChannels);
    b.U32(kSampleRate);
    b.U32(kSampleRate * kBlockAlign); // bytes per second
    b.U16(kBlockAlign);
    b.U16(kBitsPerSample);
    b.U16(0); // no extra format bytes
    b.Tag("data");
    b.U32(dataBytes);
    return header;
}

bool WavFileWriter::Create(const std::string& path)
{
    // Completes a file still open, so its handle isn't lost.
    Finish();
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) {
        return false;
    }
    dataBytes_ = 0;
    failed_ = false;
    const auto header = Header(0);
    if (std::fwrite(header.data(), 1, header.size(), file_) != header.size()) {
        std::fclose(file_);
        file_ = nullptr;
        return false;
    }
    return true;
}

bool WavFileWriter::Write(const unsigned char* bytes, std::size_t n)
{
    if (!file_ || failed_) {
        return false;
    }
    // Subtracting avoids the overflow that adding n could cause. The block is refused whole and
    // failed_ stays clear, so Finish can still succeed.
    if (n > kMaxDataBytes - dataBytes_) {
        // Past the format's size limit nothing more is taken; the file stays valid.
        return false;
    }
    const std::size_t written = std::fwrite(bytes, 1, n, file_);
    // Bytes of a short write count too, so the header matches what reached the file.
    dataBytes_ += static_cast<std::uint32_t>(written);
    if (written != n) {
        failed_ = true;
        return false;
    }
    return true;
}

bool WavFileWriter::Finish()
{
    if (!file_) {
        return false;
    }
    bool ok = !failed_;
    if ((dataBytes_ & 1U) != 0) {
        // Here and below, ok stands last so that each step runs even after an earlier one failed.
        ok = std::fputc(0, file_) != EOF && ok;
    }
    const auto header = Header(dataBytes_);
    ok = std::fflush(file_) == 0 && ok;
    ok = std::fseek(file_, 0, SEEK_SET) == 0 && ok;
    ok = std::fwrite(header.data(), 1, header.size(), file_) == header.size() && ok;
    ok = std::fclose(file_) == 0 && ok;
    // A second Finish, such as the destructor's, then does nothing and returns false.
    file_ = nullptr;
    return ok;
}
