/*
 * Gathers incoming bytes into lines and turns each finished line into at most one request. The
 * unfinished rest and the overlong mark stay in the object between Feed calls, so bytes must be
 * fed in order and Clear called between clients.
 */
#include "controllers/RemoteTuningParser.h"

namespace {

constexpr unsigned char kLineEnd = 0x0A;
constexpr int kCodeTune = 1;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

void RemoteTuningParser::Feed(const unsigned char* bytes, std::size_t n,
                              std::vector<RemoteTuningRequest>& out)
{
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char byte = bytes[i];
        if (byte == kLineEnd) {
            if (!overlong_) {
                if (std::optional<RemoteTuningRequest> request = ParseLine(line_)) {
                    out.push_back(std::move(*request));
                }
            }
            line_.clear();
            overlong_ = false;
        } else if (line_.size() >= kMaxLine) {
            // A line of exactly 1023 characters still passes; the 1024th marks it, and the mark
            // holds until its LF.
            overlong_ = true;
        } else {
            line_.push_back(static_cast<char>(byte));
        }
    }
}

std::optional<RemoteTuningRequest> RemoteTuningParser::ParseLine(std::string_view line)
{
    // A line ends at its first zero byte, as the clients' C strings do.
    line = line.substr(0, line.find('\0'));
    // The length test comes first: it makes both digit reads and the substr at 2 below valid.
    if (line.size() < 2 || !IsDigit(line[0]) || !IsDigit(line[1])) {
        return std::nullopt;
    }
    const int code = 10 * (line[0] - '0') + (line[1] - '0');
    if (code == kCodeTune) {
        // Text after the 11 characters is ignored, so "010145.500000xyz" tunes to "0145.500000".
        const std::string_view text = line.substr(2, kFrequencyLength);
        if (!IsFrequencyText(text)) {
            return std::nullopt;
        }
        return RemoteTuningRequest{RemoteTuningRequest::Kind::Tune, std::string(text)};
    }
    if (code == 0 || code == 2 || code == 3 || code == 4) {
        return RemoteTuningRequest{RemoteTuningRequest::Kind::StepDown, {}};
    }
    return std::nullopt;
}

bool RemoteTuningParser::IsFrequencyText(std::string_view text)
{
    if (text.size() != kFrequencyLength) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Index 4 must be the point: "0145.500000" passes, "145.5000000" does not.
        if (i == 4 ? text[i] != '.' : !IsDigit(text[i])) {
            return false;
        }
    }
    return true;
}
