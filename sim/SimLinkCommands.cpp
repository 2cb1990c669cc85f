/*
 * Answers the receiver's status, level, band scope and VFO commands, most of them out of the
 * SimStatus that the receiver holds. A handler gets the receiver and a command split into letters
 * and args, refuses args it has no use for, and otherwise builds a reply in the form its command
 * calls for. SelectVfo and Span write state that the other handlers read, so a new VFO or span
 * shows in later replies. RegisterLinkCommands ties the handlers to their letters in a command
 * table.
 */
#include "sim/SimLinkCommands.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "sim/SimCommandTable.h"
#include "sim/SimReceiver.h"

namespace {

constexpr std::size_t kVfoReplyLength = 48;
constexpr std::size_t kMemoryReplyLength = 69;
constexpr std::size_t kBoundReplyLength = 16;
// Indexed by the model number without a bounds check, so a further model needs an entry here.
constexpr std::array<std::size_t, 3> kLevelReplyLength{11, 12, 12}; // by model
constexpr int kLevelByteOffset = 0x20;
constexpr int kOneMhz = 1000000;

std::string Format(const char* format, auto... args)
{
    char buffer[128];
    const int n = std::snprintf(buffer, sizeof buffer, format, args...);
    // snprintf returns the length it wanted, which may exceed the buffer, or a negative number on
    // error. The clamp turns these into 127, the most the buffer holds before its null, and 0.
    return std::string(buffer, static_cast<std::size_t>(std::clamp(n, 0, 127)));
}

// Eleven characters with leading zeros and six decimals: 145500000 Hz gives "0145.500000".
std::string MhzText(std::int64_t hz)
{
    return Format("%011.6f", static_cast<double>(hz) / kOneMhz);
}

// The fields every status form carries, then the adjust mark when it stands in the reply.
std::string StatusFields(const SimStatus& s)
{
    const SimVfo& v = s.Current();
    // The last field is "+" or a space, so the mark does not change the length. With
    // adjustAfterReply set it stays a space here and Status sends the "+" behind the reply.
    const bool markInside = s.adjust && !s.adjustAfterReply;
    return " RF" + MhzText(v.frequencyHz) + " ST" + v.step + Format(" AU%d", v.autoMode ? 1 : 0) +
           Format(" MD%02d AT%02d AN", v.mode, v.attenuator) + v.antenna + (markInside ? "+" : " ");
}

// Text longer than length - 2 is cut, shorter text filled with spaces, so the result has exactly
// the given length. The length must be at least 2, or the unsigned subtraction wraps.
std::string PadTo(std::string text, std::size_t length)
{
    text.resize(length - 2, ' ');
    return text + "\r\n";
}

// The operating state picks the prefix and the shared fields follow. The memory and VFO forms are
// padded to a fixed length, the search and scan forms are not. A state without a case of its own
// gets the VFO form.
SimReply StatusForm(const SimStatus& s)
{
    switch (s.operatingState) {
    case 3: // MEMORY: channel, then the bank at positions 7 and 8
        return SimReply::Exact(
            PadTo(Format("MR%03d B%02d", s.memoryChannel, s.memoryBank) + StatusFields(s),
                  kMemoryReplyLength),
            kMemoryReplyLength);
    case 2:
        return SimReply::Line(Format("SR%02d", s.searchBank) + StatusFields(s));
    case 4:
    case 9: // scans: bank and channel at positions 5 to 8
        return SimReply::Line(Format("MS%02d %02d%02d", s.scanBank, s.memoryBank, s.memoryChannel) +
                              StatusFields(s));
    case 7:
        return SimReply::Line(Format("SM%02d %02d%02d", s.scanBank, s.memoryBank, s.memoryChannel) +
                              StatusFields(s));
    case 6:
        return SimReply::Line(Format("FF%02d", s.rapixBank) + StatusFields(s));
    default:
        return SimReply::Exact(PadTo(std::string("V") + s.vfo + StatusFields(s), kVfoReplyLength),
                               kVfoReplyLength);
    }
}

SimReply Status(SimReceiver& rx, const SimCommand& cmd)
{
    if (!cmd.args.empty()) {
        return SimReply::Refuse();
    }
    const SimStatus& s = rx.State().status;
    SimReply reply = StatusForm(s);
    // The mark goes out as a segment of its own with no extra delay, so it follows the status line
    // directly.
    if (s.adjust && s.adjustAfterReply) {
        reply.Then("+", 0.0);
    }
    return reply;
}

// The strongest signal within half a step of the frequency in use, or none.
const SimSignal* TunedSignal(const SimStatus& s)
{
    const SimVfo& v = s.Current();
    // atof gives 0 for a step that does not start with a number; such a step counts as 1000 kHz,
    // since a window of zero would match only an exact frequency.
    double stepKhz = std::atof(v.step.c_str());
    if (stepKhz <= 0.0) {
        stepKhz = 1000.0;
    }
    // In Hz to either side, limits included: a step of 5 kHz hears carriers up to 2500 Hz away.
    const double window = stepKhz * 1000.0 / 2.0;
    const SimSignal* best = nullptr;
    for (const SimSignal& signal : s.carriers) {
        if (std::fabs(static_cast<double>(signal.frequencyHz - v.frequencyHz)) <= window &&
            (best == nullptr || signal.level > best->level)) {
            best = &signal;
        }
    }
    return best;
}

// A preset level wins over the carriers and brings its own letters. Otherwise the tuned carrier
// sets the level, and with none in reach the untuned level stands.
SimReply Level(SimReceiver& rx, const SimCommand& cmd)
{
    if (!cmd.args.empty()) {
        return SimReply::Refuse();
    }
    const SimStatus& s = rx.State().status;
    // The receiver's level falls as the signal grows: nothing heard reads 120 (-120 dBm), a
    // signal 160 less its band scope level (95 reads 65, -65 dBm).
    int level = SimStatus::kUntunedLevel;
    std::string letters;
    if (s.level) {
        level = *s.level;
        letters = s.levelLetters;
    } else if (const SimSignal* signal = TunedSignal(s)) {
        level = SimStatus::kTunedLevelBase - signal->level;
        // Not from a one-letter literal: a false -Wrestrict of GCC 12 at -O3.
        letters.assign(1, 'Q');
    }
    // The letters take two places whatever was set: "Q" becomes "Q ", none becomes two spaces, and
    // longer text is cut.
    letters.resize(2, ' ');
    // The clamp keeps the number to three digits, and the mask keeps the counter to one digit, 0
    // to 7. A carrier of level 95 with the counter at 0 gives "065 Q 0".
    std::string value = Format("%03d ", std::clamp(level, 0, 999)) + letters +
                        static_cast<char>('0' + (s.findCounter & 7));
    const std::size_t length = kLevelReplyLength[static_cast<std::size_t>(rx.State().model)];
    // The value is 7 characters so far. Model 0 has room for just these (11 - 4); the other two
    // have room for 8 and get a space at the end.
    value.resize(length - 4, ' ');
    return SimReply::Fixed("LM", value, length);
}

// Signals within the span as bumps over a floor that wanders a little from frame to frame.
std::array<int, SimStatus::kBandScopeBins> SynthesisedBins(SimStatus& s)
{
    std::array<int, SimStatus::kBandScopeBins> bins{};
    // Centred on Main(), as the replies of Centre and UpperEdge are, so that the bins agree with
    // the bounds.
    const double centre = static_cast<double>(s.Main().frequencyHz) / kOneMhz;
    const double binMhz = s.spanMhz / SimStatus::kBandScopeBins;
    const double low = centre - s.spanMhz / 2.0;
    ++s.frameCount;
    for (int i = 0; i < SimStatus::kBandScopeBins; ++i) {
        // Mixing the bin number with the frame count gives each bin 0 to 6 above the floor,
        // repeatable for the same frame count. The unsigned products may wrap.
        const unsigned hash = (static_cast<unsigned>(i) * 2654435761u) ^ (s.frameCount * 40503u);
        bins[static_cast<std::size_t>(i)] = s.noiseFloor + static_cast<int>((hash >> 13) % 7);
    }
    // A span of zero would make the division below meaningless, so such a frame shows the floor
    // alone.
    if (binMhz <= 0.0) {
        return bins;
    }
    for (const SimSignal& signal : s.carriers) {
        const double at = (static_cast<double>(signal.frequencyHz) / kOneMhz - low) / binMhz;
        // A carrier covers five bins and falls off by 1, 3 and 9: level 95 gives 95, then 31, then
        // 10 on each side. Bins beyond the edges are skipped, and the larger value stays where
        // carriers or floor overlap.
        for (int d = -2; d <= 2; ++d) {
            const int i = static_cast<int>(std::lround(at)) + d;
            if (i >= 0 && i < SimStatus::kBandScopeBins) {
                const int bump = signal.level / (1 + d * d * 2);
                int& bin = bins[static_cast<std::size_t>(i)];
                bin = std::max(bin, bump);
            }
        }
    }
    return bins;
}

SimReply BandScope(SimReceiver& rx, const SimCommand& cmd)
{
    if (!cmd.args.empty()) {
        return SimReply::Refuse();
    }
    SimStatus& s = rx.State().status;
    // Preset bins are sent as they are; otherwise each request makes a new frame and advances the
    // frame count.
    const std::array<int, SimStatus::kBandScopeBins> bins =
        s.bandScopeBins ? *s.bandScopeBins : SynthesisedBins(s);
    std::string bytes = "FD \r\n";
    for (const int level : bins) {
        // A level of 95 goes out as byte 0x7F; levels above 223 all go out as 0xFF.
        bytes.push_back(static_cast<char>(std::clamp(level + kLevelByteOffset, 0, 0xFF)));
    }
    bytes += " \r\n";
    // Five bytes of header and three of tail leave 160 of the 168 for the levels, one byte a bin.
    return SimReply::Exact(std::move(bytes), 168);
}

// Two letters, eleven characters of number and three closing bytes make the 16 of the reply, so
// letters must be two long.
SimReply Bound(std::string_view letters, double mhz)
{
    return SimReply::Exact(std::string(letters) + Format("%011.6f", mhz) + " \r\n",
                           kBoundReplyLength);
}

// Without args it reports the span, with args it sets it. The number must fill eleven characters,
// the width that Bound writes, as in "0010.000000" for 10 MHz.
SimReply Span(SimReceiver& rx, const SimCommand& cmd)
{
    SimStatus& s = rx.State().status;
    if (cmd.args.empty()) {
        return Bound("FP", s.spanMhz);
    }
    char* end = nullptr;
    const std::string args(cmd.args);
    const double span = std::strtod(args.c_str(), &end);
    // Written as !(span > 0.0) so that a NaN is refused too.
    if (args.size() != 11 || end != args.c_str() + args.size() || !(span > 0.0) || span > 100.0) {
        return SimReply::Refuse();
    }
    s.spanMhz = span;
    return SimReply::Accept();
}

SimReply UpperEdge(SimReceiver& rx, const SimCommand& cmd)
{
    const SimStatus& s = rx.State().status;
    if (!cmd.args.empty()) {
        return SimReply::Refuse();
    }
    // With the centre at 145 MHz and a span of 10 MHz this reports 150 MHz.
    return Bound("EF", static_cast<double>(s.Main().frequencyHz) / kOneMhz + s.spanMhz / 2.0);
}

SimReply Centre(SimReceiver& rx, const SimCommand& cmd)
{
    const SimStatus& s = rx.State().status;
    if (!cmd.args.empty()) {
        return SimReply::Refuse();
    }
    return Bound("CF", static_cast<double>(s.Main().frequencyHz) / kOneMhz);
}

// "VFA" to "VFD" select a main VFO, "VFE" the HF one.
SimReply SelectVfo(SimReceiver& rx, const SimCommand& cmd)
{
    if (cmd.args.size() != 1 || cmd.args[0] < 'A' || cmd.args[0] > 'E') {
        return SimReply::Refuse();
    }
    SimStatus& s = rx.State().status;
    s.vfo = cmd.args[0];
    // Choosing E leaves mainVfo at the last of A to D.
    if (s.vfo != 'E') {
        s.mainVfo = s.vfo;
    }
    return SimReply::Accept();
}

// Sent by the program after identifying the two later models; model 0 does not know it.
SimReply At2(SimReceiver& rx, const SimCommand& cmd)
{
    return rx.State().model != 0 && cmd.args == "1" ? SimReply::Accept() : SimReply::Refuse();
}

// Checks its argument and changes no state.
SimReply Sf(SimReceiver&, const SimCommand& cmd)
{
    return cmd.args.size() == 1 && (cmd.args[0] == '0' || cmd.args[0] == '1') ? SimReply::Accept()
                                                                              : SimReply::Refuse();
}

} // namespace

void RegisterLinkCommands(SimCommandTable& table)
{
    table.Add("RX", Status);
    table.Add("LM", Level);
    table.Add("FD", BandScope);
    table.Add("FP", Span);
    table.Add("EF", UpperEdge);
    table.Add("CF", Centre);
    table.Add("VF", SelectVfo);
    table.Add("SF", Sf);
    // The connect's "@21" arrives as the letters "@2" with "1" as args.
    table.Add("@2", At2);
}
