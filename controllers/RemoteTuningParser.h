#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What a remote tuning line asks of the view.
struct RemoteTuningRequest
{
    enum class Kind
    {
        Tune,     // set the frequency to `frequency` and redraw
        StepDown, // one frequency step down, then answer the client
    };
    Kind kind = Kind::StepDown;
    std::string frequency; // 11 characters, "dddd.dddddd", for Tune

    bool operator==(const RemoteTuningRequest&) const = default;
};

// Cuts the remote tuning bytes into LF-ended lines and turns each into a request. A line may
// arrive in any number of pieces; one of more than kMaxLine characters before its LF is dropped
// whole.
class RemoteTuningParser
{
public:
    static constexpr std::size_t kMaxLine = 1023;
    static constexpr std::size_t kFrequencyLength = 11;

    void Feed(const unsigned char* bytes, std::size_t n, std::vector<RemoteTuningRequest>& out);

    // "01" + a frequency text tunes; "00", "02", "03", "04" step down; anything else is ignored.
    static std::optional<RemoteTuningRequest> ParseLine(std::string_view line);
    // The receiver's frequency text: four digits, a point, six digits. Nothing else may reach
    // the tuning command.
    static bool IsFrequencyText(std::string_view text);

    std::size_t Buffered() const { return line_.size(); }
    // Forgets a line begun but not ended (its client left).
    void Clear()
    {
        line_.clear();
        overlong_ = false;
    }

private:
    std::string line_;
    bool overlong_ = false;
};
