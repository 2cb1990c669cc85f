/*
 * Carries out the receiver's setting commands on the SimStatus and SimSettings held in
 * SimReceiver's state. A handler parses the argument text, checks it against the model row, the 25
 * MHz split and the band state, and writes only after the last check, so a refusal leaves the
 * settings as they were. Where a command can be queried, an empty argument asks for the stored
 * value. Order matters between commands: the dual band and offset band flags narrow which
 * frequencies, modes, IF bands and antennas are accepted afterwards. RegisterSettingCommands
 * enters the handlers in the command table, with one row-driven handler serving the plain number
 * settings.
 */
#include "sim/SimSettingCommands.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "sim/SimCommandTable.h"
#include "sim/SimReceiver.h"

namespace {

// Exactly 25.0 MHz belongs to the upper side: the checks ask for below the split or not below it.
constexpr double kSplitMhz = 25.0;
constexpr double kOneMhz = 1e6;
constexpr double kWideAntennaMhz = 3150.0;
constexpr char kHfVfo = 'E';

// What the setting commands do differently by model.
struct SimSettingModel
{
    double lowMhz;
    double highMhz;
    int highestAntenna;
    const char* videoQuery; // the other model's letters are refused as a query
    bool channelScramble;   // "SCW"
};

// Row order must follow SimState::model. The first row refuses antennas 3 and 4, "SCW" and the
// "TV" query; only the last tunes above 3150 MHz.
constexpr std::array<SimSettingModel, 3> kSettingModels{{
    {0.04, 3150.0, 2, "VS", false},
    {0.04, 3150.0, 4, "TV", true},
    {0.009, 6000.0, 4, "TV", true},
}};

const SimSettingModel& ModelRules(const SimReceiver& rx)
{
    // The model must be 0 to 2, as it indexes the three rows directly.
    return kSettingModels[static_cast<std::size_t>(rx.State().model)];
}

std::string Format(const char* format, auto... args)
{
    char buffer[128];
    // snprintf returns the length the full text would have had, or a negative number on error. The
    // clamp keeps the copy inside the buffer and leaves out the closing null.
    const int n = std::snprintf(buffer, sizeof buffer, format, args...);
    return std::string(buffer, static_cast<std::size_t>(std::clamp(n, 0, 127)));
}

// Exactly `width` digits.
std::optional<int> Digits(std::string_view text, std::size_t width)
{
    // An empty argument fails here, which is how the handlers without a query refuse one. Callers
    // ask for one to three digits, so the value cannot overflow an int.
    if (text.size() != width || width == 0) {
        return std::nullopt;
    }
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

// A decimal number with an optional sign; the whole text must be the number.
std::optional<double> Number(std::string_view text)
{
    bool negative = false;
    // from_chars does not take a leading plus, so the sign is taken off by hand and put back at
    // the end.
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    double value = 0.0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    // Comparing the end pointer refuses trailing characters: "145x" parses as 145 but stops one
    // character short.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

// A query answer: letters, value, then " \r\n" as every fixed reply of these commands ends.
SimReply Answer(std::string_view letters, const std::string& value)
{
    // The blank counts towards the length. For "IF" and "05" that is 2 letters, 3 characters of
    // text and 2 for the line end, 7 in all.
    const std::string text = value + " ";
    return SimReply::Fixed(letters, text, letters.size() + text.size() + 2);
}

SimStatus& Status(SimReceiver& rx)
{
    return rx.State().status;
}

SimSettings& Settings(SimReceiver& rx)
{
    return rx.State().settings;
}

// IF band, IF shift and AGC belong to the VFO in use, so after a switch to 'E' the same commands
// read and write slot 4.
SimVfoSettings& VfoSettings(SimReceiver& rx)
{
    return Settings(rx).vfos[static_cast<std::size_t>(SimStatus::VfoIndex(Status(rx).vfo))];
}

double CurrentMhz(SimReceiver& rx)
{
    return static_cast<double>(Status(rx).Current().frequencyHz) / kOneMhz;
}

// The main band's frequency stays reachable while the HF side is selected. Conditions on the main
// band must use this one and not CurrentMhz.
double MainMhz(SimReceiver& rx)
{
    return static_cast<double>(Status(rx).Main().frequencyHz) / kOneMhz;
}

bool OnHfSide(SimReceiver& rx)
{
    return Status(rx).vfo == kHfVfo;
}

// Codes 9 to 20 are a gap, so a plain upper limit would not do.
bool IsAssignedMode(int code)
{
    return (code >= 0 && code <= 8) || (code >= 21 && code <= 35);
}

// IfShift refuses a new shift in these modes.
bool IsFmMode(int code)
{
    return code == 0 || code == 1 || (code >= 21 && code <= 25);
}

// The offset band shuts these modes out, and Deemphasis accepts a value only in them.
bool IsWideFmMode(int code)
{
    return code >= 21 && code <= 23;
}

// The IF band a fixed-IF mode sets (codes 21 to 35); the plain modes keep theirs.
std::optional<int> FixedIf(int code)
{
    // Slot 0 belongs to code 21. Code 24 reads slot 3 and gives IF band 5.
    static constexpr std::array<int, 15> kIf{7, 8, 8, 5, 4, 5, 4, 3, 4, 3, 3, 1, 0, 4, 5};
    if (code < 21 || code > 35) {
        return std::nullopt;
    }
    return kIf[static_cast<std::size_t>(code - 21)];
}

// ---- Tuning -------------------------------------------------------------------------------

SimReply Frequency(SimReceiver& rx, const SimCommand& cmd)
{
    const auto mhz = Number(cmd.args);
    // A signed frequency is refused even when its value is in range. The test for a parsed number
    // comes first because it also proves that args[0] exists.
    if (!mhz || cmd.args[0] == '+' || cmd.args[0] == '-') {
        return SimReply::Refuse();
    }
    const SimSettingModel& rules = ModelRules(rx);
    if (*mhz < rules.lowMhz || *mhz > rules.highMhz) {
        return SimReply::Refuse();
    }
    const SimSettings& g = Settings(rx);
    // In dual band each side keeps to its own part of the range: 30 MHz is refused while 'E' is in
    // use, and 7.05 MHz while the main VFO is.
    if (g.dualBand && (OnHfSide(rx) ? *mhz >= kSplitMhz : *mhz < kSplitMhz)) {
        return SimReply::Refuse();
    }
    if (g.offsetBand && *mhz < kSplitMhz) {
        return SimReply::Refuse(); // the offset band lives above the split
    }
    // The product may land just beside the whole hertz in floating point; rounding instead of
    // truncating avoids losing one.
    Status(rx).Current().frequencyHz = std::llround(*mhz * kOneMhz);
    return SimReply::Accept();
}

SimReply Step(SimReceiver& rx, int direction)
{
    SimVfo& v = Status(rx).Current();
    double khz = std::atof(v.step.c_str());
    // A stored step of "000.000" reads as zero and stands for 1000 kHz. With "009.000", one step
    // up from 145000000 Hz gives 145009000 Hz.
    if (khz <= 0.0) {
        khz = 1000.0;
    }
    const std::int64_t next = v.frequencyHz + direction * std::llround(khz * 1000.0);
    const SimSettingModel& rules = ModelRules(rx);
    // A step that would leave the model's range is still acknowledged, but the frequency stays
    // where it was.
    if (static_cast<double>(next) >= rules.lowMhz * kOneMhz &&
        static_cast<double>(next) <= rules.highMhz * kOneMhz) {
        v.frequencyHz = next;
    }
    return SimReply::Accept();
}

SimReply TuningStep(SimReceiver& rx, const SimCommand& cmd)
{
    const auto khz = Number(cmd.args);
    if (!khz || !(*khz > 0.0 && *khz < 1000.0)) {
        return SimReply::Refuse();
    }
    // Stored as text in the status reply's form, zero-padded to seven characters: 12.5 becomes
    // "012.500". Step converts it back to a number.
    Status(rx).Current().step = Format("%07.3f", *khz);
    return SimReply::Accept();
}

SimReply Mode(SimReceiver& rx, const SimCommand& cmd)
{
    const auto code = Digits(cmd.args, 2);
    if (!code || !IsAssignedMode(*code)) {
        return SimReply::Refuse();
    }
    // These modes are refused while the VFO in use is tuned below 25 MHz. The check runs only when
    // a mode is set, against the frequency at that moment.
    static constexpr std::array<int, 10> kNotBelowSplit{0, 1, 7, 21, 22, 23, 24, 25, 33, 34};
    if (CurrentMhz(rx) < kSplitMhz &&
        std::find(kNotBelowSplit.begin(), kNotBelowSplit.end(), *code) != kNotBelowSplit.end()) {
        return SimReply::Refuse();
    }
    // Matches the entry conditions in OffsetBand, so the offset band cannot be started first and
    // then given a mode that it excludes.
    if (Settings(rx).offsetBand && (*code == 1 || IsWideFmMode(*code))) {
        return SimReply::Refuse();
    }
    SimVfo& v = Status(rx).Current();
    v.mode = *code;
    // Choosing a mode by hand ends automatic mode selection on this VFO.
    v.autoMode = false;
    // A mode with a fixed IF overwrites the VFO's IF band: code 21 sets 7. Codes 0 to 8 leave the
    // earlier choice in place.
    if (const auto fixed = FixedIf(*code)) {
        VfoSettings(rx).ifIndex = *fixed;
    }
    return SimReply::Accept();
}

SimReply AutoMode(SimReceiver& rx, const SimCommand& cmd)
{
    const auto on = Digits(cmd.args, 1);
    if (!on || *on > 1) {
        return SimReply::Refuse();
    }
    Status(rx).Current().autoMode = *on == 1;
    return SimReply::Accept();
}

SimReply IfBand(SimReceiver& rx, const SimCommand& cmd)
{
    if (cmd.args.empty()) {
        return Answer("IF", Format("%02d", VfoSettings(rx).ifIndex));
    }
    const auto index = Digits(cmd.args, 2);
    if (!index || *index > 9) {
        return SimReply::Refuse();
    }
    // Only setting needs operating state 1 or 2; the query above is answered in any state.
    const int state = Status(rx).operatingState;
    if (state != 1 && state != 2) {
        return SimReply::Refuse();
    }
    if (CurrentMhz(rx) < kSplitMhz) {
        const int mode = Status(rx).Current().mode;
        // Below the split, modes 6, 32 and 33 take IF band 1 alone, and the other modes take 3 to
        // 6.
        const bool cw = mode == 6 || mode == 32 || mode == 33;
        if (cw ? *index != 1 : (*index < 3 || *index > 6)) {
            return SimReply::Refuse();
        }
    }
    // Together with the mainIf test in OffsetBand this keeps IF bands 7 and up away from the
    // offset band, whichever command comes first.
    if (Settings(rx).offsetBand && *index >= 7) {
        return SimReply::Refuse();
    }
    VfoSettings(rx).ifIndex = *index;
    return SimReply::Accept();
}

SimReply IfShift(SimReceiver& rx, const SimCommand& cmd)
{
    SimVfoSettings& v = VfoSettings(rx);
    if (cmd.args.empty()) {
        // The width of 4 includes the sign, so 50 is sent as "+050" and 0 as "+000".
        return Answer("IS", Format("%+04d", v.ifShift));
    }
    const auto shift = Number(cmd.args);
    // A new value must fill the same four characters. The FM refusal covers setting only, so the
    // stored shift can still be queried in those modes.
    if (cmd.args.size() != 4 || !shift || std::fabs(*shift) > 999 ||
        IsFmMode(Status(rx).Current().mode)) {
        return SimReply::Refuse();
    }
    v.ifShift = static_cast<int>(*shift);
    return SimReply::Accept();
}

// "VW@0" ends dual band; "VW<vfo>1" starts it or selects the HF side, "VW<vfo>0" the main side.
SimReply DualBand(SimReceiver& rx, const SimCommand& cmd)
{
    SimStatus& s = Status(rx);
    SimSettings& g = Settings(rx);
    // Ending dual band has no conditions and is accepted even when it is already off. The main VFO
    // always becomes the one in use.
    if (cmd.args == "@0") {
        g.dualBand = false;
        s.vfo = s.mainVfo;
        return SimReply::Accept();
    }
    // The letter must name the main VFO even while 'E' is in use: with main VFO 'A', "A1" goes to
    // the HF side and "A0" comes back.
    if (cmd.args.size() != 2 || cmd.args[0] != s.mainVfo ||
        (cmd.args[1] != '0' && cmd.args[1] != '1')) {
        return SimReply::Refuse();
    }
    if (cmd.args[1] == '1') {
        // The split is checked only at the start of dual band. Once it is on, "1" just selects the
        // HF side.
        if (!g.dualBand && MainMhz(rx) < kSplitMhz) {
            return SimReply::Refuse(); // the main band must sit above the split first
        }
        g.dualBand = true;
        s.vfo = kHfVfo;
        return SimReply::Accept();
    }
    if (!g.dualBand) {
        return SimReply::Refuse();
    }
    // Only the side changes here; dualBand stays on until "@0".
    s.vfo = s.mainVfo;
    return SimReply::Accept();
}

SimReply OffsetBand(SimReceiver& rx, const SimCommand& cmd)
{
    SimSettings& g = Settings(rx);
    if (cmd.args.empty()) {
        return Answer("WR", Format("%d", g.offsetBand ? 1 : 0));
    }
    const auto on = Digits(cmd.args, 1);
    if (!on || *on > 1) {
        return SimReply::Refuse();
    }
    // The conditions apply to switching on; "0" is accepted at any time. They look at the main
    // VFO, which may not be the one in use.
    if (*on == 1) {
        const SimVfo& main = Status(rx).Main();
        const int mainIf =
            g.vfos[static_cast<std::size_t>(SimStatus::VfoIndex(Status(rx).mainVfo))].ifIndex;
        if (MainMhz(rx) < kSplitMhz || Status(rx).operatingState != 1 || mainIf >= 7 ||
            main.mode == 1) {
            return SimReply::Refuse();
        }
    }
    g.offsetBand = *on == 1;
    return SimReply::Accept();
}

SimReply OffsetFrequency(SimReceiver& rx, const SimCommand& cmd)
{
    SimSettings& g = Settings(rx);
    if (cmd.args.empty()) {
        // Twelve characters with the sign and six decimals: -0.6 is sent as "-0000.600000". A new
        // value must have the same length.
        return Answer("WF", Format("%+012.6f", g.offsetMhz));
    }
    const auto mhz = Number(cmd.args);
    if (!mhz || cmd.args.size() != 12 || std::fabs(*mhz) > 5.0 || MainMhz(rx) < kSplitMhz) {
        return SimReply::Refuse();
    }
    g.offsetMhz = *mhz;
    return SimReply::Accept();
}

// ---- Gains and squelch --------------------------------------------------------------------

// A setting of `width` digits in low..high, kept in one field, read back as letters + digits +
// " \r\n" (VL's answer has no blank).
struct SimpleSetting
{
    const char* letters;
    std::size_t width;
    int low;
    int high;
    // The member pointer lets one handler serve all rows. A new plain setting needs only a row
    // here and an int field in SimSettings.
    int SimSettings::*field;
    bool blank = true;
};

// The array must outlive registration, because the handlers keep references to its rows. "TI" is
// the one row with a low end above zero, so "TI00" is refused.
constexpr std::array<SimpleSetting, 15> kSimpleSettings{{
    {"AG", 3, 0, 255, &SimSettings::afGain},
    {"RG", 3, 0, 110, &SimSettings::rfGain},
    {"VQ", 1, 0, 1, &SimSettings::voiceSquelch},
    {"VL", 2, 0, 99, &SimSettings::voiceSquelchLevel, false},
    {"VT", 3, 0, 999, &SimSettings::voiceSquelchDelay},
    {"CP", 2, 0, 99, &SimSettings::cwPitch},
    {"NB", 1, 0, 3, &SimSettings::noiseBlanker},
    {"NR", 1, 0, 3, &SimSettings::noiseReduction},
    {"LS", 1, 0, 1, &SimSettings::autoNotch},
    {"AF", 1, 0, 1, &SimSettings::afc},
    {"HN", 1, 0, 1, &SimSettings::preselector},
    {"VD", 1, 0, 1, &SimSettings::videoIfDirection},
    {"AZ", 1, 0, 2, &SimSettings::area},
    {"TI", 2, 1, 99, &SimSettings::priorityIntervalSec},
    {"WV", 3, 0, SimSettings::kBalanceMax, &SimSettings::offsetBandBalance},
}};

SimReply Simple(const SimpleSetting& row, SimReceiver& rx, const SimCommand& cmd)
{
    SimSettings& g = Settings(rx);
    int& value = g.*row.field;
    if (cmd.args.empty()) {
        // The row's width sets the zero padding, so a query returns as many digits as a set needs:
        // a gain of 10 with width 3 reads "010".
        const std::string digits = Format("%0*d", static_cast<int>(row.width), value);
        if (!row.blank) {
            const std::string letters = row.letters;
            return SimReply::Fixed(letters, digits, letters.size() + digits.size() + 2);
        }
        return Answer(row.letters, digits);
    }
    const auto v = Digits(cmd.args, row.width);
    if (!v || *v < row.low || *v > row.high) {
        return SimReply::Refuse();
    }
    value = *v;
    return SimReply::Accept();
}

SimReply Priority(SimReceiver& rx, const SimCommand& cmd)
{
    SimSettings& g = Settings(rx);
    if (cmd.args.empty()) {
        return Answer("PO", Format("%d", g.priorityOn ? 1 : 0));
    }
    const auto on = Digits(cmd.args, 1);
    if (!on || *on > 1) {
        return SimReply::Refuse();
    }
    g.priorityOn = *on == 1;
    return SimReply::Accept();
}

SimReply Squelch(SimReceiver& rx, const SimCommand& cmd)
{
    SimSettings& g = Settings(rx);
    if (cmd.args.empty()) {
        // Both bands travel in one reply, main first: levels 30 and 45 give "030 045". Setting
        // takes the same seven characters and changes both levels or neither.
        return Answer("HQ", Format("%03d %03d", g.squelchMain.level, g.squelchHf.level));
    }
    if (cmd.args == ".") {
        return SimReply::Line(
            Format("HQ%03d . %03d", g.squelchMain.threshold, g.squelchHf.threshold));
    }
    const auto main = Digits(cmd.args.substr(0, 3), 3);
    // The length is tested before substr(4), which would throw on a shorter string. A parsed hf
    // value therefore also proves that args[3] exists below.
    const auto hf = cmd.args.size() == 7 ? Digits(cmd.args.substr(4), 3) : std::nullopt;
    if (!main || !hf || cmd.args[3] != ' ' || *main > 255 || *hf > 255) {
        return SimReply::Refuse();
    }
    g.squelchMain.level = *main;
    g.squelchHf.level = *hf;
    return SimReply::Accept();
}

SimReply Hysteresis(SimReceiver& rx, const SimCommand& cmd)
{
    SimSettings& g = Settings(rx);
    if (cmd.args.empty()) {
        return SimReply::Line(Format("QH%d ", g.squelchHysteresis));
    }
    const auto v = Digits(cmd.args, 1);
    if (!v) {
        return SimReply::Refuse();
    }
    g.squelchHysteresis = *v;
    return SimReply::Accept();
}

// A tone query's answer: the code alone, or the long form of `length` bytes with the tone's text
// padded to width.
SimReply ToneAnswer(std::string_view letters, const std::string& code, std::string text,
                    std::size_t width, std::size_t length)
{
    if (text.empty()) {
        return Answer(letters, code);
    }
    // Pads a short text and cuts a long one, so the line has the promised length. For "CN" that is
    // 2 + 2 + 1 + 6 + 2 = 13 bytes, for "DS" 2 + 3 + 1 + 4 + 2 = 12.
    text.resize(width, ' ');
    return SimReply::Exact(std::string(letters) + code + " " + text + "\r\n", length);
}

SimReply Ctcss(SimReceiver& rx, const SimCommand& cmd)
{
    SimSettings& g = Settings(rx);
    if (cmd.args.empty()) {
        return ToneAnswer("CN", Format("%02d", g.ctcss), g.ctcssText, 6, 13);
    }
    const auto code = Digits(cmd.args, 2);
    // 53 to 98 are unassigned; 99 is accepted on its own.
    if (!code || (*code > 52 && *code != 99)) {
        return SimReply::Refuse();
    }
    g.ctcss = *code;
    return SimReply::Accept();
}

SimReply Dcs(SimReceiver& rx, const SimCommand& cmd)
{
    SimSettings& g = Settings(rx);
    if (cmd.args.empty()) {
        return ToneAnswer("DS", Format("%03d", g.dcs), g.dcsText, 4, 12);
    }
    const auto code = Digits(cmd.args, 3);
    // DCS codes are octal; 999 means all of them.
    const bool octal = cmd.args.find_first_of("89") == std::string_view::npos;
    // "018" is refused for its 8. An accepted code is kept as its digits read in decimal, so "023"
    // is stored as 23 and printed as "023" again.
    if (!code || (*code != 999 && !octal)) {
        return SimReply::Refuse();
    }
    g.dcs = *code;
    return SimReply::Accept();
}

// ---- Options ------------------------------------------------------------------------------

SimReply VideoSet(SimReceiver& rx, const SimCommand& cmd, std::string_view letters)
{
    SimSettings& g = Settings(rx);
    if (cmd.args.empty()) {
        // The query must come with the letters of this model's row, "VS" for the first and "TV"
        // for the others.
        if (letters != ModelRules(rx).videoQuery) {
            return SimReply::Refuse();
        }
        return Answer(letters, Format("%d", g.video));
    }
    const auto v = Digits(cmd.args, 1);
    // Every model sets the value with "VS"; "TV" with an argument is refused.
    if (letters != "VS" || !v || *v > 1) {
        return SimReply::Refuse();
    }
    g.video = *v;
    return SimReply::Accept();
}

SimReply Deemphasis(SimReceiver& rx, const SimCommand& cmd)
{
    const auto v = Digits(cmd.args, 1);
    // The main VFO's mode decides, even when the HF side is in use. An empty argument is refused
    // because it is not one digit.
    if (!v || *v > 3 || !IsWideFmMode(Status(rx).Main().mode)) {
        return SimReply::Refuse();
    }
    Settings(rx).deemphasis = *v;
    return SimReply::Accept();
}

SimReply Dtmf(SimReceiver& rx, const SimCommand& cmd)
{
    SimSettings& g = Settings(rx);
    if (cmd.args.empty()) {
        return Answer("DT", Format("%d", g.dtmf ? 1 : 0));
    }
    const auto on = Digits(cmd.args, 1);
    if (!on || *on > 1) {
        return SimReply::Refuse();
    }
    g.dtmf = *on == 1;
    // Switching the decoder off also drops the digits collected so far, so a later "DX" answers
    // with blanks.
    if (!g.dtmf) {
        g.dtmfDigits.clear();
    }
    return SimReply::Accept();
}

SimReply DtmfDigits(SimReceiver& rx, const SimCommand& cmd)
{
    SimSettings& g = Settings(rx);
    if (cmd.args == "%%") {
        g.dtmfDigits.clear();
        return SimReply::Accept();
    }
    if (!cmd.args.empty()) {
        return SimReply::Refuse();
    }
    constexpr std::size_t kPositions = 16;
    // Cutting to 16 first keeps the subtraction below from wrapping around. Digits "123" come out
    // as 13 blanks followed by "123".
    std::string digits = g.dtmfDigits.substr(0, kPositions);
    return Answer("DX", std::string(kPositions - digits.size(), ' ') + digits);
}

SimReply Scramble(SimReceiver& rx, const SimCommand& cmd)
{
    SimSettings& g = Settings(rx);
    if (cmd.args.empty()) {
        // While scrambling is off the query answers "000", though scrambleTens still holds the
        // last frequency set.
        return Answer("SC", Format("%03d", g.scrambleOn ? g.scrambleTens : 0));
    }
    const auto tens = Digits(cmd.args, 3);
    if (!tens || (*tens != 0 && (*tens < 200 || *tens > 700))) {
        return SimReply::Refuse();
    }
    // Zero only switches off and must not overwrite the kept frequency. 1 to 199 and anything
    // above 700 were refused above.
    g.scrambleOn = *tens != 0;
    if (*tens != 0) {
        g.scrambleTens = *tens;
    }
    return SimReply::Accept();
}

SimReply ChannelScramble(SimReceiver& rx, const SimCommand& cmd)
{
    const auto tens = Digits(cmd.args, 3);
    if (!ModelRules(rx).channelScramble || !tens || *tens < 200 || *tens > 700) {
        return SimReply::Refuse();
    }
    // Unlike "SC", this command cannot switch off: zero is refused and an accepted value turns
    // scrambling on.
    Settings(rx).scrambleOn = true;
    Settings(rx).scrambleTens = *tens;
    return SimReply::Accept();
}

SimReply DualBandBalance(SimReceiver& rx, const SimCommand& cmd)
{
    SimSettings& g = Settings(rx);
    // Tested before the query, so outside dual band even reading the balance is refused.
    if (!g.dualBand) {
        return SimReply::Refuse();
    }
    if (cmd.args.empty()) {
        return Answer("VH", Format("%03d", g.dualBandBalance));
    }
    const auto v = Digits(cmd.args, 3);
    if (!v || *v > SimSettings::kBalanceMax) {
        return SimReply::Refuse();
    }
    g.dualBandBalance = *v;
    return SimReply::Accept();
}

// ---- Antenna, attenuator, service -----------------------------------------------------------

SimReply Attenuator(SimReceiver& rx, const SimCommand& cmd)
{
    const auto v = Digits(cmd.args, 1);
    if (!v || *v > 4) {
        return SimReply::Refuse();
    }
    SimVfo& vfo = Status(rx).Current();
    // The automatic setting reports what it chose as 10 + the setting (11: amplifier off).
    vfo.attenuator = *v == 4 ? 11 : *v;
    return SimReply::Accept();
}

// The antenna a VFO listens on: its own, or the program's choice.
int EffectiveAntenna(SimReceiver& rx)
{
    const std::string& field = Status(rx).Current().antenna;
    // The second character is the antenna number in both the "0n" and the "1n" form. A field of
    // another length, or a number outside 1 to 4, falls back on the antenna program's choice.
    const int n = field.size() == 2 ? field[1] - '0' : 1;
    return n >= 1 && n <= 4 ? n : Settings(rx).programAntenna;
}

SimReply Antenna(SimReceiver& rx, const SimCommand& cmd)
{
    if (cmd.args.empty()) {
        // Antennas 1 and 2 answer "1n", antennas 3 and 4 "0n" with n the second of the pair.
        static constexpr std::array<const char*, 4> kCodes{"11", "12", "01", "02"};
        return Answer("AN", kCodes[static_cast<std::size_t>(EffectiveAntenna(rx) - 1)]);
    }
    const auto a = Digits(cmd.args, 1);
    if (!a || *a > ModelRules(rx).highestAntenna) {
        return SimReply::Refuse();
    }
    // With the main band above 3150 MHz only antenna 1 or the antenna program (0) may be chosen;
    // at exactly 3150 the limit does not apply yet.
    if (MainMhz(rx) > kWideAntennaMhz && *a != 0 && *a != 1) {
        return SimReply::Refuse();
    }
    // In dual band the antenna can be changed only from the main side, and antenna 2 is not
    // available to it.
    if (Settings(rx).dualBand && (OnHfSide(rx) || *a == 2)) {
        return SimReply::Refuse();
    }
    // "AN0" stores the program's choice of this moment: with programAntenna 3 the field becomes
    // "03". A later change of programAntenna does not alter it.
    Status(rx).Current().antenna =
        *a == 0 ? Format("0%d", Settings(rx).programAntenna) : Format("1%d", *a);
    return SimReply::Accept();
}

SimReply Agc(SimReceiver& rx, const SimCommand& cmd)
{
    SimVfoSettings& v = VfoSettings(rx);
    if (cmd.args.empty()) {
        return Answer("AC", Format("%d", v.agc));
    }
    const auto mode = Digits(cmd.args, 1);
    if (!mode || *mode > 3) {
        return SimReply::Refuse();
    }
    v.agc = *mode;
    return SimReply::Accept();
}

SimReply PriorityChannel(SimReceiver& rx, const SimCommand& cmd)
{
    const auto bank = Digits(cmd.args.substr(0, 2), 2);
    // Four digits, bank then channel: "0512" is bank 5, channel 12. The length test keeps
    // substr(2) from running past a shorter argument.
    const auto channel = cmd.args.size() == 4 ? Digits(cmd.args.substr(2), 2) : std::nullopt;
    if (!bank || !channel || *bank > 39 || *channel > 49) {
        return SimReply::Refuse();
    }
    Settings(rx).priorityBank = *bank;
    Settings(rx).priorityChannel = *channel;
    return SimReply::Accept();
}

// "PW" passes the search frequency; "PW<bank> <MHz>" (the frequency blank-padded to 11) a
// fast-search channel.
SimReply Pass(SimReceiver& rx, const SimCommand& cmd)
{
    if (!cmd.args.empty()) {
        const std::string_view args = cmd.args;
        const auto bank = Digits(args.substr(0, 2), 2);
        // 14 characters are 2 of bank, 1 blank and 11 of frequency. The length is tested before
        // args[2] is read.
        if (!bank || args.size() != 14 || args[2] != ' ') {
            return SimReply::Refuse();
        }
        std::string_view mhz = args.substr(3);
        // For an all-blank field the search returns npos; min turns that into removing the whole
        // field, which Number then refuses as empty.
        mhz.remove_prefix(std::min(mhz.find_first_not_of(' '), mhz.size()));
        if (!Number(mhz)) {
            return SimReply::Refuse();
        }
    }
    ++Settings(rx).passes;
    return SimReply::Accept();
}

SimReply PassChannel(SimReceiver& rx, const SimCommand& cmd)
{
    const auto on = Digits(cmd.args, 1);
    if (!on || *on > 1) {
        return SimReply::Refuse();
    }
    // "MP0" is acknowledged without counting, since it adds zero.
    Settings(rx).passes += *on;
    return SimReply::Accept();
}

SimReply Reference(SimReceiver& rx, const SimCommand& cmd)
{
    if (!cmd.args.empty()) {
        return SimReply::Refuse();
    }
    return Answer("RC", std::string(1, Settings(rx).reference));
}

// For commands that are acknowledged whatever their argument and change nothing.
SimReply Accept(SimReceiver&, const SimCommand&)
{
    return SimReply::Accept();
}

} // namespace

void RegisterSettingCommands(SimCommandTable& table)
{
    table.Add("RF", Frequency);
    table.Add("ZK", [](SimReceiver& rx, const SimCommand& cmd) {
        return cmd.args.empty() ? Step(rx, +1) : SimReply::Refuse();
    });
    table.Add("ZJ", [](SimReceiver& rx, const SimCommand& cmd) {
        return cmd.args.empty() ? Step(rx, -1) : SimReply::Refuse();
    });
    table.Add("ST", TuningStep);
    table.Add("SH", Accept);
    table.Add("MD", Mode);
    table.Add("AU", AutoMode);
    table.Add("IF", IfBand);
    table.Add("IS", IfShift);
    table.Add("VW", DualBand);
    table.Add("WR", OffsetBand);
    table.Add("WF", OffsetFrequency);

    for (const SimpleSetting& row : kSimpleSettings) {
        // Capturing the row by reference is sound because kSimpleSettings has static storage and
        // lives as long as the program.
        table.Add(row.letters,
                  [&row](SimReceiver& rx, const SimCommand& cmd) { return Simple(row, rx, cmd); });
    }
    table.Add("PO", Priority);
    table.Add("HQ", Squelch);
    table.Add("QH", Hysteresis);
    table.Add("CN", Ctcss);
    table.Add("DS", Dcs);

    table.Add("VS", [](SimReceiver& rx, const SimCommand& cmd) { return VideoSet(rx, cmd, "VS"); });
    table.Add("TV", [](SimReceiver& rx, const SimCommand& cmd) { return VideoSet(rx, cmd, "TV"); });
    table.Add("EN", Deemphasis);
    table.Add("DT", Dtmf);
    table.Add("DX", DtmfDigits);
    table.Add("SC", Scramble);
    table.Add("SCW", ChannelScramble);
    table.Add("VH", DualBandBalance);

    table.Add("AT", Attenuator);
    table.Add("AN", Antenna);
    table.Add("AC", Agc);
    table.Add("PP", PriorityChannel);
    // RegisterStoredCommands wraps this handler when it runs later and finds it in the table; a
    // "PW" with arguments is then answered by the pass list code.
    table.Add("PW", Pass);
    table.Add("MP", PassChannel);
    table.Add("RC", Reference);
}
