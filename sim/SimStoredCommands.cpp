/*
 * Reads and writes the receiver's stored data: memory channels, bank titles, groups, search banks,
 * pass lists and the antenna program. A write handler splits the argument into a number and
 * two-letter fields or frequencies, checks them against the model's limits and the store's sizes,
 * and only then changes SimStoredData, so a refused line leaves the old entry whole. Reads format
 * the same data back, mostly in the form the write takes. Frequencies are whole hertz throughout.
 * RegisterStoredCommands must run after any other registration of "PW" that it is to include,
 * because it wraps the handler it finds at that moment.
 */
#include "sim/SimStoredCommands.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sim/SimCommandTable.h"
#include "sim/SimReceiver.h"

namespace {

using Store = SimStoredData;

// Limits are whole hertz, so a frequency at the very edge compares exactly, without floating
// point.
struct ModelLimits
{
    std::int64_t lowerHz;
    std::int64_t upperHz;
    int highestAntenna;
};

// Rows follow SimState::model. The ranges and antenna counts repeat those in kSettingModels in
// MHz, so a change to one table needs the same change in the other.
constexpr ModelLimits kLimits[] = {
    {40000, 3150000000, 2},
    {40000, 3150000000, 4},
    {9000, 6000000000, 4},
};

// Longer memos, titles and search bank texts are cut to this length, not refused.
constexpr std::size_t kTextMax = 12;
constexpr int kAttenuatorMax = 8;
constexpr int kFreeTimeMax = 60;
constexpr int kAutoAttenuator = 4; // from here on the read-back says "automatic"
// 13 bytes hold 104 channel bits; bits past the last channel stay zero.
constexpr int kChannelMapBytes = 13;

const ModelLimits& Limits(SimReceiver& rx)
{
    // A model outside the table uses the nearest row: 5 reads row 2 and -1 reads row 0.
    return kLimits[std::clamp(rx.State().model, 0, 2)];
}

Store& Stored(SimReceiver& rx)
{
    return rx.State().stored;
}

std::string Format(const char* format, auto... args)
{
    char buffer[160];
    const int n = std::snprintf(buffer, sizeof buffer, format, args...);
    // snprintf reports the untruncated length, or a negative number on error, so it is clamped to
    // what the buffer really holds.
    return std::string(buffer, static_cast<std::size_t>(std::clamp(n, 0, 159)));
}

std::string MhzText(std::int64_t hz)
{
    // Integer division and remainder keep every hertz: 145500000 becomes "0145.500000". Hz reads
    // this form back to the same number.
    return Format("%04lld.%06lld", static_cast<long long>(hz / 1000000),
                  static_cast<long long>(hz % 1000000));
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Exactly `count` digits.
std::optional<int> Digits(std::string_view text, std::size_t count)
{
    // A substr that came up short has the wrong size and fails here, so handlers can cut the first
    // two characters without testing the length first.
    if (text.size() != count || !std::all_of(text.begin(), text.end(), IsDigit)) {
        return std::nullopt;
    }
    int value = 0;
    for (const char c : text) {
        value = value * 10 + (c - '0');
    }
    return value;
}

// A whole number of one or more digits.
std::optional<int> Number(std::string_view text)
{
    // Six digits at most, so the value fits an int however long the field on the line was.
    if (text.empty() || text.size() > 6) {
        return std::nullopt;
    }
    return Digits(text, text.size());
}

// "145", "0145.000000" or " 145.5" in MHz, exactly in Hz (blanks before it allowed).
std::optional<std::int64_t> Hz(std::string_view text)
{
    // For blank or empty text the search returns npos; min makes that "remove everything", and the
    // empty whole part is refused below.
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    const std::size_t dot = text.find('.');
    const std::string_view whole = text.substr(0, dot);
    // Without a dot the fraction has to be set to empty by hand: npos + 1 wraps to 0, and substr
    // would return the whole text again.
    const std::string_view fraction = dot == std::string_view::npos ? "" : text.substr(dot + 1);
    // A seventh decimal is refused, not rounded, since it would be finer than a hertz. "145."
    // passes with an empty fraction, ".5" fails for want of a whole part.
    if (whole.empty() || whole.size() > 5 || fraction.size() > 6 ||
        !std::all_of(whole.begin(), whole.end(), IsDigit) ||
        !std::all_of(fraction.begin(), fraction.end(), IsDigit)) {
        return std::nullopt;
    }
    std::int64_t hz = 0;
    for (const char c : whole) {
        hz = hz * 10 + (c - '0');
    }
    hz *= 1000000;
    // The first decimal is worth 100000 Hz, so "145.5" gives 145000000 + 5 * 100000 = 145500000.
    std::int64_t scale = 100000;
    for (const char c : fraction) {
        hz += (c - '0') * scale;
        scale /= 10;
    }
    return hz;
}

double Kilohertz(std::string_view text)
{
    // Hz scales by a million, and dividing by the same million gives the kilohertz back: "009.000"
    // becomes 9000000 and then 9.0. Unreadable text gives -1.0, which WriteSearchBank refuses as a
    // negative step.
    const std::optional<std::int64_t> millihertz = Hz(text); // same digits, other unit
    return millihertz ? static_cast<double>(*millihertz) / 1.0e6 : -1.0;
}

bool InRange(SimReceiver& rx, std::int64_t hz)
{
    // Both ends of the range are included.
    return hz >= Limits(rx).lowerHz && hz <= Limits(rx).upperHz;
}

bool IsAssignedMode(int code)
{
    return (code >= 0 && code <= 8) || (code >= 21 && code <= 35);
}

// The fields after a command's number: two capital letters and a value, in any order. A text
// key takes the rest of the line; the others take digits and . + - (hex digits for "XM").
using Fields = std::vector<std::pair<std::string, std::string>>;

// Returns nullopt as soon as something stands where a key should be; an empty text gives an empty
// list, so required fields are the caller's check. A key without a value is kept with an empty
// string. Passing "" as textKey switches text fields off, because no two-letter key equals it.
std::optional<Fields> ParseFields(std::string_view text, std::string_view textKey)
{
    Fields fields;
    std::size_t at = 0;
    while (true) {
        while (at < text.size() && text[at] == ' ') {
            ++at;
        }
        if (at == text.size()) {
            return fields;
        }
        // The length is tested first, so a single character left at the end is refused and not
        // read past.
        if (at + 2 > text.size() || text[at] < 'A' || text[at] > 'Z' || text[at + 1] < 'A' ||
            text[at + 1] > 'Z') {
            return std::nullopt;
        }
        std::string key(text.substr(at, 2));
        at += 2;
        // The text runs to the end of the line, blanks and capitals included, so a text field has
        // to be the last one.
        if (key == textKey) {
            fields.emplace_back(std::move(key), std::string(text.substr(at)));
            return fields;
        }
        const bool hex = key == "XM";
        const std::size_t from = at;
        // The value ends at the first character outside its set, so a blank between fields is
        // optional for decimal values. After "XM" it matters: in "XM1FBK01" the value takes "1FB",
        // and the rest "K01" is refused as a key.
        while (at < text.size() &&
               (IsDigit(text[at]) || text[at] == '.' || text[at] == '+' || text[at] == '-' ||
                (hex && text[at] >= 'A' && text[at] <= 'F'))) {
            ++at;
        }
        fields.emplace_back(std::move(key), std::string(text.substr(from, at - from)));
    }
}

const std::string* Field(const Fields& fields, std::string_view key)
{
    // The first of two fields with the same key wins. The pointer leads into the list, so the list
    // must outlive it.
    for (const auto& [k, v] : fields) {
        if (k == key) {
            return &v;
        }
    }
    return nullptr;
}

// An optional small number field: nullopt when absent, -1 when present but not a number.
std::optional<int> SmallField(const Fields& fields, std::string_view key)
{
    const std::string* value = Field(fields, key);
    if (value == nullptr) {
        return std::nullopt;
    }
    // -1 keeps a bad field apart from an absent one: callers put a default in for nullopt, while
    // "AT+1" becomes -1 and fails their range check.
    return Number(*value).value_or(-1);
}

// ---------------------------------------------------------------------------------------------
// Memory channels and bank titles
// ---------------------------------------------------------------------------------------------

std::string ChannelLine(int bank, int channel, const Store::Channel& c)
{
    // The line has the form WriteChannel accepts, so a channel that was read can be sent back. The
    // memo comes last because "MT" takes the rest of the line.
    return Format("MX%02d%02d GA0 MP%d MF", bank, channel, c.pass ? 1 : 0) +
           MhzText(c.frequencyHz) +
           Format(" MD%02d AT%d AN%d MT", c.mode, c.attenuator, c.antenna) + c.memo;
}

// "MXbbcc GA0 MPp MFf MDmm ATa ANn MTmemo"
SimReply WriteChannel(SimReceiver& rx, const SimCommand& cmd)
{
    // The bank and channel take four characters; substr would throw if it started beyond the end
    // of a shorter argument.
    if (cmd.args.size() < 4) {
        return SimReply::Refuse();
    }
    const auto bank = Digits(cmd.args.substr(0, 2), 2);
    const auto channel = Digits(cmd.args.substr(2, 2), 2);
    const auto fields = ParseFields(cmd.args.substr(4), "MT");
    if (!bank || !channel || !fields || *bank >= Store::kBanks || *channel >= Store::kChannels) {
        return SimReply::Refuse();
    }
    // The frequency is the one required field. The pointer is tested before use, so a missing "MF"
    // and an unreadable one end in the same refusal.
    const std::string* mf = Field(*fields, "MF");
    const auto hz = mf ? Hz(*mf) : std::nullopt;
    if (!hz || !InRange(rx, *hz)) {
        return SimReply::Refuse();
    }
    // Filled in a local first, so a later refusal cannot leave a half-written channel. Absent
    // fields take the defaults here, not the values of the channel being replaced.
    Store::Channel c;
    c.frequencyHz = *hz;
    c.pass = SmallField(*fields, "MP").value_or(0) == 1;
    c.mode = SmallField(*fields, "MD").value_or(24);
    c.attenuator = SmallField(*fields, "AT").value_or(0);
    c.antenna = SmallField(*fields, "AN").value_or(0);
    // An unreadable mode arrives as -1, which is not an assigned code, so this test catches it as
    // well.
    if (!IsAssignedMode(c.mode) || c.attenuator < 0 || c.attenuator > kAttenuatorMax ||
        c.antenna < 0 || c.antenna > Limits(rx).highestAntenna) {
        return SimReply::Refuse();
    }
    if (const std::string* memo = Field(*fields, "MT")) {
        c.memo = memo->substr(0, kTextMax);
    }
    Stored(rx).memory[*bank][*channel] = c;
    return SimReply::Accept();
}

// "MAbbcc": one channel in its write form, then the acknowledgement.
SimReply ReadChannel(SimReceiver& rx, const SimCommand& cmd)
{
    const auto bank = Digits(cmd.args.substr(0, 2), 2);
    const auto channel = cmd.args.size() == 4 ? Digits(cmd.args.substr(2), 2) : std::nullopt;
    // The occupancy test has to come last, as it needs a bank and channel already known to be in
    // range.
    if (!bank || !channel || *bank >= Store::kBanks || *channel >= Store::kChannels ||
        !Stored(rx).memory[*bank][*channel]) {
        return SimReply::Refuse();
    }
    return SimReply::Bytes(ChannelLine(*bank, *channel, *Stored(rx).memory[*bank][*channel]) +
                           "\r\n \r\n");
}

// "MZbb": the bank's occupied channels as a bitmap, two hex digits per 8 channels.
SimReply ChannelMap(SimReceiver& rx, const SimCommand& cmd)
{
    const auto bank = Digits(cmd.args, 2);
    if (!bank || *bank >= Store::kBanks) {
        return SimReply::Refuse();
    }
    // The count is the one written with "MW", not the number of occupied channels in the bitmap
    // that follows.
    std::string text = Format("MZ%02d %02d ", *bank, Stored(rx).titles[*bank].channelCount);
    for (int k = 0; k < kChannelMapBytes; ++k) {
        int bits = 0;
        for (int b = 0; b < 8; ++b) {
            const int channel = 8 * k + b;
            if (channel < Store::kChannels && Stored(rx).memory[*bank][channel]) {
                // The lowest bit is the lowest channel of the eight: with only channels 0 and 9
                // occupied, the map begins "0102" and the rest is zeros.
                bits |= 1 << b;
            }
        }
        text += Format("%02X", bits);
    }
    return SimReply::Bytes(text + "\r\n");
}

// "MWbb" reads a bank title; "MWbb MCnn TTtitle" writes it.
SimReply BankTitle(SimReceiver& rx, const SimCommand& cmd)
{
    const auto bank = Digits(cmd.args.substr(0, 2), 2);
    if (!bank || *bank >= Store::kBanks) {
        return SimReply::Refuse();
    }
    Store::BankTitle& title = Stored(rx).titles[*bank];
    // Two characters are just the bank number, which makes this a read; anything longer is taken
    // as a write.
    if (cmd.args.size() == 2) {
        return SimReply::Line(Format("MW%02d MC%02d TT", *bank, title.channelCount) + title.title);
    }
    const auto fields = ParseFields(cmd.args.substr(2), "TT");
    const auto count = fields ? SmallField(*fields, "MC") : std::nullopt;
    const std::string* text = fields ? Field(*fields, "TT") : nullptr;
    // A write needs both fields. "TT" with nothing after it counts as present and empties the
    // title.
    if (!count || *count < 0 || *count > Store::kChannels || text == nullptr) {
        return SimReply::Refuse();
    }
    title.channelCount = *count;
    title.title = text->substr(0, kTextMax);
    return SimReply::Accept();
}

// ---------------------------------------------------------------------------------------------
// Groups
// ---------------------------------------------------------------------------------------------

std::string GroupLine(const char* letters, int number, const Store::Group& g)
{
    std::string text = Format("%s%02d DL%02d FR%02d", letters, number, g.delayTenths, g.freeTime);
    // The three optional fields are printed only if the group was written with them, so a read
    // does not invent values.
    if (g.bq) {
        text += Format(" BQ%d", *g.bq);
    }
    if (g.xm) {
        text += " XM" + *g.xm;
    }
    if (g.ml) {
        text += Format(" ML%d", *g.ml);
    }
    return text + " BK" + g.link;
}

bool ValidLink(std::string_view link, int limit)
{
    // The link is bank numbers run together, two digits each: "0105" names banks 1 and 5. An empty
    // link is valid, an odd length is not.
    if (link.size() % 2 != 0) {
        return false;
    }
    for (std::size_t i = 0; i < link.size(); i += 2) {
        const auto bank = Digits(link.substr(i, 2), 2);
        if (!bank || *bank >= limit) {
            return false;
        }
    }
    return true;
}

// Reads ("nn"), selects ("nn !", search groups) or writes a group.
SimReply Group(SimReceiver& rx, const SimCommand& cmd, const char* letters,
               std::array<Store::Group, Store::kGroups>& groups, bool selectable)
{
    const auto number = Digits(cmd.args.substr(0, 2), 2);
    if (!number || *number >= Store::kGroups) {
        return SimReply::Refuse();
    }
    if (cmd.args.size() == 2) {
        return SimReply::Bytes(GroupLine(letters, *number, groups[*number]) + " \r\n");
    }
    // Has to be tested before the fields are parsed, because "!" is no field key. For memory
    // groups, which cannot be selected, the same text goes on to ParseFields and is refused there.
    if (selectable && cmd.args.substr(2) == " !") {
        Stored(rx).selectedSearchGroup = *number;
        return SimReply::Accept();
    }
    const auto fields = ParseFields(cmd.args.substr(2), "");
    if (!fields) {
        return SimReply::Refuse();
    }
    const auto delay = SmallField(*fields, "DL");
    const auto free = SmallField(*fields, "FR");
    const std::string* link = Field(*fields, "BK");
    Store::Group g;
    // These two stay unset when absent; a present but unreadable value is -1 and is refused below.
    g.bq = SmallField(*fields, "BQ");
    g.ml = SmallField(*fields, "ML");
    if (const std::string* xm = Field(*fields, "XM")) {
        g.xm = *xm;
    }
    // DL, FR and BK are required, and the pointer and optionals are tested before they are
    // dereferenced. FR ends at 60, while DL has no upper limit beyond the six digits Number
    // accepts.
    if (!delay || *delay < 0 || !free || *free < 0 || *free > kFreeTimeMax || link == nullptr ||
        !ValidLink(*link, Store::kBanks) || (g.bq && *g.bq < 0) || (g.ml && *g.ml < 0)) {
        return SimReply::Refuse();
    }
    g.delayTenths = *delay;
    g.freeTime = *free;
    g.link = *link;
    // The whole group is replaced, so optional fields left out of this write disappear from the
    // stored group.
    groups[*number] = g;
    return SimReply::Accept();
}

// ---------------------------------------------------------------------------------------------
// Search banks and pass lists
// ---------------------------------------------------------------------------------------------

std::string AttenuatorReadBack(int attenuator)
{
    // 0 to 3 read back as "00" to "03". From 4 on the first digit turns to 1: 4 and 5 both give
    // "10", 6 gives "11" and 8 gives "13".
    return attenuator < kAutoAttenuator ? Format("0%d", attenuator)
                                        : Format("1%d", std::max(0, attenuator - 5));
}

// "SRbb": the bank with every field the receiver keeps; "-" marks an empty bank.
SimReply ReadSearchBank(SimReceiver& rx, const SimCommand& cmd)
{
    const auto bank = Digits(cmd.args, 2);
    if (!bank || *bank >= Store::kBanks) {
        return SimReply::Refuse();
    }
    const std::optional<Store::SearchBank>& b = Stored(rx).searchBanks[*bank];
    // An empty bank is a normal answer here, not a refusal as it is for an empty memory channel.
    if (!b) {
        return SimReply::Line(Format("SR%02d ---------------", *bank));
    }
    return SimReply::Line(
        Format("SR%02d SL", *bank) + MhzText(b->lowerHz) + " SU" + MhzText(b->upperHz) +
        Format(" ST%07.3f AU%d MD", b->stepKhz, b->autoMode ? 1 : 0) + b->mode +
        Format(" IF%02d SH", b->ifBand) + b->shift + " AT" + AttenuatorReadBack(b->attenuator) +
        Format(" AN%d TT", b->antenna) + b->text);
}

// "SEbb SLlow SUhigh STstep AUa MDmm [IFii SHshift] ATa ANn TTtext"
SimReply WriteSearchBank(SimReceiver& rx, const SimCommand& cmd)
{
    const auto bank = Digits(cmd.args.substr(0, 2), 2);
    // The bank number is checked only afterwards, so the start is held to the argument's length;
    // substr(2) on a shorter string would throw.
    const auto fields =
        ParseFields(cmd.args.substr(std::min<std::size_t>(2, cmd.args.size())), "TT");
    if (!bank || *bank >= Store::kBanks || !fields) {
        return SimReply::Refuse();
    }
    const std::string* sl = Field(*fields, "SL");
    const std::string* su = Field(*fields, "SU");
    const std::string* md = Field(*fields, "MD");
    if (!sl || !su || !md) {
        return SimReply::Refuse();
    }
    const auto lower = Hz(*sl);
    const auto upper = Hz(*su);
    // Exactly two digits are needed because the mode is stored as the text that was sent and goes
    // into the read-back unchanged.
    const auto mode = Digits(*md, 2);
    if (!lower || !upper || !mode) {
        return SimReply::Refuse();
    }
    // Equal limits are accepted; the lower one must only not exceed the upper.
    if (*lower > *upper || !InRange(rx, *lower) || !InRange(rx, *upper) || !IsAssignedMode(*mode)) {
        return SimReply::Refuse();
    }
    // A fresh bank, so absent ST, IF and SH fields take the structure's own defaults and not the
    // values of the bank it replaces.
    Store::SearchBank b;
    b.lowerHz = *lower;
    b.upperHz = *upper;
    b.mode = *md;
    if (const std::string* st = Field(*fields, "ST")) {
        b.stepKhz = Kilohertz(*st);
    }
    b.autoMode = SmallField(*fields, "AU").value_or(0) == 1;
    b.ifBand = SmallField(*fields, "IF").value_or(b.ifBand);
    if (const std::string* sh = Field(*fields, "SH")) {
        b.shift = *sh;
    }
    b.attenuator = SmallField(*fields, "AT").value_or(0);
    b.antenna = SmallField(*fields, "AN").value_or(0);
    if (b.stepKhz < 0.0 || b.ifBand < 0 || b.attenuator < 0 || b.attenuator > kAttenuatorMax ||
        b.antenna < 0 || b.antenna > Limits(rx).highestAntenna) {
        return SimReply::Refuse();
    }
    if (const std::string* text = Field(*fields, "TT")) {
        b.text = text->substr(0, kTextMax);
    }
    // Only the bank is replaced; its pass list stays as it is.
    Stored(rx).searchBanks[*bank] = b;
    return SimReply::Accept();
}

std::string ListEnd(const char* head)
{
    return std::string(head) + "-- -----------\r\n \r\n";
}

// "PRbb": the bank's pass frequencies, one line each, then the end line.
SimReply ReadPassList(SimReceiver& rx, const SimCommand& cmd)
{
    const auto bank = Digits(cmd.args, 2);
    if (!bank || *bank >= Store::kBanks) {
        return SimReply::Refuse();
    }
    std::string text;
    int number = 0;
    for (const Store::Pass& pass : Stored(rx).passes[*bank]) {
        // The numbers are positions in the list counted from 1 and are not stored, so they shift
        // when the list changes.
        text += Format("PR%02d%02d ", *bank, ++number) + MhzText(pass.frequencyHz);
        if (pass.bandHz) {
            // Appended: " " + a temporary is a false -Wrestrict of GCC 12 at -O3.
            text.append(" ").append(MhzText(*pass.bandHz));
        }
        text += "\r\n";
    }
    // The end line is sent for an empty list too, so the reader can always tell where the list
    // stops.
    return SimReply::Bytes(text + ListEnd(Format("PR%02d", *bank).c_str()));
}

// "PWbb f [band]": adds a pass frequency to a search bank's list.
SimReply AddPass(SimReceiver& rx, std::string_view args)
{
    const auto bank = Digits(args.substr(0, 2), 2);
    // At least four characters, so that the separator and one character of frequency exist before
    // they are read.
    if (!bank || *bank >= Store::kBanks || args.size() < 4 || args[2] != ' ') {
        return SimReply::Refuse();
    }
    std::string_view rest = args.substr(3);
    rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
    // A second blank-separated part is the band: "05 145.5 0.1" gives 145500000 Hz with a band of
    // 100000 Hz. Once that blank is there the band must be readable, so a trailing blank alone is
    // refused.
    const std::size_t blank = rest.find(' ');
    const auto hz = Hz(rest.substr(0, blank));
    std::optional<std::int64_t> band;
    if (blank != std::string_view::npos) {
        band = Hz(rest.substr(blank + 1));
        if (!band) {
            return SimReply::Refuse();
        }
    }
    std::vector<Store::Pass>& list = Stored(rx).passes[*bank];
    if (!hz || !InRange(rx, *hz)) {
        return SimReply::Refuse();
    }
    const auto same = std::find_if(list.begin(), list.end(),
                                   [&](const Store::Pass& p) { return p.frequencyHz == *hz; });
    // A known frequency only has its band replaced, or removed when none was sent. This comes
    // before the size check, so a full list can still be updated.
    if (same != list.end()) {
        same->bandHz = band;
        return SimReply::Accept();
    }
    if (list.size() >= Store::kPassesPerBank) {
        return SimReply::Refuse();
    }
    list.push_back({*hz, band});
    return SimReply::Accept();
}

// ---------------------------------------------------------------------------------------------
// Antenna program
// ---------------------------------------------------------------------------------------------

// "APa" reads antenna a's items; "APa low high" adds one.
SimReply AntennaProgram(SimReceiver& rx, const SimCommand& cmd)
{
    const auto antenna = Digits(cmd.args.substr(0, 1), 1);
    if (!antenna || *antenna < 1 || *antenna > Limits(rx).highestAntenna) {
        return SimReply::Refuse();
    }
    // Antennas count from 1 and the lists from 0; the check above keeps the index at 0 or higher.
    std::vector<Store::ProgramItem>& items = Stored(rx).antennaProgram[*antenna - 1];
    if (cmd.args.size() == 1) {
        std::string text;
        int number = 0;
        for (const Store::ProgramItem& item : items) {
            text += Format("AP%d%02d ", *antenna, ++number) + MhzText(item.lowerHz) + " " +
                    MhzText(item.upperHz) + "\r\n";
        }
        return SimReply::Bytes(text + ListEnd(Format("AP%d", *antenna).c_str()));
    }
    const std::string_view rest = cmd.args.substr(1);
    if (rest.size() < 2 || rest[0] != ' ') {
        return SimReply::Refuse();
    }
    // The search starts at 1 to skip the separator after the antenna number. For "2 0030 0088" the
    // rest is " 0030 0088", the blank is found at 5, and the limits read 30 and 88 MHz.
    const std::size_t blank = rest.find(' ', 1);
    if (blank == std::string_view::npos) {
        return SimReply::Refuse();
    }
    const auto lower = Hz(rest.substr(1, blank - 1));
    const auto upper = Hz(rest.substr(blank + 1));
    // The size limit is tested with the frequencies, so a full list refuses further items but can
    // still be read.
    if (!lower || !upper || *lower > *upper || !InRange(rx, *lower) || !InRange(rx, *upper) ||
        items.size() >= Store::kProgramItemsPerAntenna) {
        return SimReply::Refuse();
    }
    items.push_back({*lower, *upper});
    return SimReply::Accept();
}

// ---------------------------------------------------------------------------------------------
// Deletes and clears
// ---------------------------------------------------------------------------------------------

// "DE26" all memory, "DE23 bbcc" one channel, "DE22 bb" one search bank, "DE27" all of them
// (a search bank goes with its pass list).
SimReply Delete(SimReceiver& rx, const SimCommand& cmd)
{
    Store& s = Stored(rx);
    const std::string_view a = cmd.args;
    if (a == "26") {
        // Only the channels go; bank titles and their channel counts are kept.
        for (auto& bank : s.memory) {
            bank.fill(std::nullopt);
        }
        return SimReply::Accept();
    }
    if (a == "27") {
        s.searchBanks.fill(std::nullopt);
        for (auto& list : s.passes) {
            list.clear(); // a pass list belongs to its search bank
        }
        return SimReply::Accept();
    }
    // The length is tested first, so the fixed positions below exist: "23 0512" is bank 5, channel
    // 12. Deleting a channel that is already empty is accepted.
    if (a.size() == 7 && a.substr(0, 3) == "23 ") {
        const auto bank = Digits(a.substr(3, 2), 2);
        const auto channel = Digits(a.substr(5, 2), 2);
        if (!bank || !channel || *bank >= Store::kBanks || *channel >= Store::kChannels) {
            return SimReply::Refuse();
        }
        s.memory[*bank][*channel].reset();
        return SimReply::Accept();
    }
    if (a.size() == 5 && a.substr(0, 3) == "22 ") {
        const auto bank = Digits(a.substr(3, 2), 2);
        if (!bank || *bank >= Store::kBanks) {
            return SimReply::Refuse();
        }
        s.searchBanks[*bank].reset();
        // Clearing the list along with the bank keeps its pass frequencies from applying to a bank
        // written there later.
        s.passes[*bank].clear();
        return SimReply::Accept();
    }
    return SimReply::Refuse();
}

// "%%" empties every list of the kind; any other argument is refused.
template <class Lists> SimReply ClearAll(const SimCommand& cmd, Lists& lists)
{
    if (cmd.args != "%%") {
        return SimReply::Refuse();
    }
    // Empties the inner lists and leaves the outer container's size alone, so a bank or antenna
    // number stays a valid index.
    for (auto& list : lists) {
        list.clear();
    }
    return SimReply::Accept();
}

} // namespace

void RegisterStoredCommands(SimCommandTable& table)
{
    table.Add("MX", WriteChannel);
    table.Add("MA", ReadChannel);
    table.Add("MZ", ChannelMap);
    table.Add("MW", BankTitle);
    // Both group commands share one handler and differ in their letters, their store and whether "
    // !" may select a group.
    table.Add("MG", [](SimReceiver& rx, const SimCommand& cmd) {
        return Group(rx, cmd, "MG", Stored(rx).memoryGroups, false);
    });
    table.Add("SG", [](SimReceiver& rx, const SimCommand& cmd) {
        return Group(rx, cmd, "SG", Stored(rx).searchGroups, true);
    });
    table.Add("SR", ReadSearchBank);
    table.Add("SE", WriteSearchBank);
    table.Add("PR", ReadPassList);
    table.Add("PD", [](SimReceiver& rx, const SimCommand& cmd) {
        return ClearAll(cmd, Stored(rx).passes);
    });
    table.Add("AP", AntennaProgram);
    table.Add("AD", [](SimReceiver& rx, const SimCommand& cmd) {
        return ClearAll(cmd, Stored(rx).antennaProgram);
    });
    table.Add("DE", Delete);

    // "PW" alone passes the running search's frequency (another family's business); with a bank
    // and a frequency it also adds to that bank's pass list, which is kept here.
    SimCommandTable::Handler earlier;
    // Looked up once, now, and copied, so the wrapper does not depend on what the table holds
    // later.
    if (const SimCommandTable::Match match = table.Find("PW"); match) {
        earlier = *match.handler;
    }
    // Captured by value, because the local variable is gone by the time a command arrives.
    table.Add("PW", [earlier](SimReceiver& rx, const SimCommand& cmd) {
        if (cmd.args.empty()) {
            return earlier ? earlier(rx, cmd) : SimReply::Accept();
        }
        if (earlier) {
            // Its reply is dropped, so a form that it refuses can still be added to the pass list
            // below.
            earlier(rx, cmd); // its own bookkeeping; this family decides the answer
        }
        return AddPass(rx, cmd.args);
    });
}
