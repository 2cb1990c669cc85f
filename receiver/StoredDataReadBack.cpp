// Read-back of the receiver's stored data as command lines, the restore of such lines, and the
// reads of one search bank or one bank's channel list.
#include "receiver/StoredDataReadBack.h"

#include <cstdio>
#include <string>
#include <vector>

#include "platform/text/NumberText.h"
#include "receiver/RigCore.h"
#include "receiver/RigCoreShared.h"

using namespace rigcore;

namespace {

constexpr int kListLineCap = 64;           // a list holds far fewer; the cap only bounds a babbler
constexpr std::size_t kEndMarkAt = 7;      // a list's end line has "-" here
constexpr std::size_t kEmptyMarkSpan = 10; // an empty search bank has "-" among these
constexpr std::size_t kChannelMapAt = 8;   // the "MZ" reply's bitmap starts here
constexpr int kChannelMapBytes = 13;
constexpr std::size_t kRestoreLineMax = 1022;
constexpr int kRestorePumpMessages = 10;
constexpr int kSearchGroups = 20;
constexpr int kMemoryGroups = 20;
constexpr int kAntennaPrograms = 2;
constexpr const char* kChannelEnd = "\r\n \r\n";

// The letters a read command's answer begins with: the command's own.
std::string Letters(const std::string& command)
{
    return command.substr(0, 2);
}

bool EmptyBankMark(const std::string& reply)
{
    return reply.substr(0, kEmptyMarkSpan).find('-') != std::string::npos;
}

// How one reply came back.
enum class Reply
{
    Whole,   // ends in its terminator
    Refused, // begins with "?"
    Silent,  // nothing came
    Cut,     // something came, but not its end, or a line that does not answer the command
};

std::string SearchBankLine(std::string reply)
{
    reply[1] = 'E';
    ReplaceAll(reply, kLineEnd, "");
    // The read-back carries the antenna with a blank after it and the attenuator in two digits
    // (1x: automatic); the write form wants one digit each.
    const std::string::size_type antenna = reply.find("AN");
    if (antenna != std::string::npos && antenna + 3 < reply.size()) {
        reply.erase(antenna + 3, 1);
    }
    const std::string::size_type attenuator = reply.find("AT");
    if (attenuator != std::string::npos && attenuator + 4 <= reply.size()) {
        const char digit = reply[attenuator + 2] == '1' ? '4' : reply[attenuator + 3];
        reply.replace(attenuator, 4, std::string("AT") + digit);
    }
    return reply;
}

std::string PassLine(std::string reply)
{
    reply[1] = 'W';
    if (reply.size() >= 4) {
        reply.erase(4, 2); // the entry number
    }
    ReplaceAll(reply, kLineEnd, "");
    return reply;
}

std::string AntennaProgramLine(std::string reply)
{
    ReplaceAll(reply, kLineEnd, "");
    if (reply.size() >= 3) {
        reply.erase(3, 2); // the item number
    }
    return reply;
}

std::string GroupLine(std::string reply)
{
    ReplaceAll(reply, " \r\n", "");
    ReplaceAll(reply, kLineEnd, "");
    return reply;
}

std::string PlainLine(std::string reply)
{
    ReplaceAll(reply, kLineEnd, "");
    return reply;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return 0;
}

// Collects the backup lines and whether anything went missing on the way.
class BackupReader
{
public:
    explicit BackupReader(RigLink& link) : link_(link) {}

    std::vector<std::string> lines;
    bool complete = true;
    bool stopped = false; // the receiver refused or fell silent where the whole read-back ends

    // A reply that begins with head (the letters of its command's answer); an empty head
    // takes any line.
    Reply Read(const std::string& command, const std::string& head, const std::string& terminator,
               std::string& reply)
    {
        reply.clear();
        if (link_.SendAndReadHeaded(command, head, reply, terminator) == 0) {
            return Reply::Silent;
        }
        if (reply[0] == '?') {
            return Reply::Refused;
        }
        return EndsWith(reply, terminator) && reply.compare(0, head.size(), head) == 0
                   ? Reply::Whole
                   : Reply::Cut;
    }

    void Lost()
    {
        complete = false;
        link_.Flush("Backup");
    }

    void Stop()
    {
        complete = false;
        stopped = true;
    }

    // A one-line reply, refused replies included as they came.
    void ReadOne(const std::string& command, std::string (*toLine)(std::string))
    {
        std::string reply;
        switch (Read(command, Letters(command), kLineEnd, reply)) {
        case Reply::Silent:
            Stop();
            return;
        case Reply::Cut:
            Lost();
            return;
        case Reply::Refused: // the receiver's answer for this item: restored as it came
        case Reply::Whole:
            break;
        }
        lines.push_back(toLine(reply));
    }

    // A multi-line list, read to its end line (and the line after it). A line cut or not of
    // the list ends it: waiting for the next would cost a second line wait per bad reply.
    void ReadList(const std::string& command, std::string (*toLine)(std::string))
    {
        std::string reply;
        for (int k = 0; k < kListLineCap; ++k) {
            const Reply got =
                Read(k == 0 ? command : std::string(), Letters(command), kLineEnd, reply);
            if (got == Reply::Silent && k == 0) {
                Stop();
                return;
            }
            if (got != Reply::Whole || reply == kLineEnd) {
                Lost();
                return;
            }
            if (reply.size() > kEndMarkAt && reply[kEndMarkAt] == '-') {
                Read(std::string(), std::string(), kLineEnd, reply); // the line after the end line
                return;
            }
            lines.push_back(toLine(reply));
        }
        Lost(); // no end line within the cap
    }

    // The occupied channels of a bank; Whole when the map came back complete.
    Reply ReadChannelMap(int bank, std::vector<int>& channels)
    {
        channels.clear();
        std::string reply;
        const Reply got = Read(Format("MZ%02d\r", bank), "MZ", kLineEnd, reply);
        if (got == Reply::Refused || got == Reply::Silent) {
            return got;
        }
        int byteCount = 0;
        for (int k = 0; k < kChannelMapBytes; ++k) {
            const std::size_t at = kChannelMapAt + 2 * static_cast<std::size_t>(k);
            if (at + 1 >= reply.size() || reply[at] == '\r') {
                break;
            }
            const int value = HexDigit(reply[at]) * 16 + HexDigit(reply[at + 1]);
            for (int bit = 0; bit < 8; ++bit) {
                // A bank has channels 00 to 49; the map's spare bits name none.
                if ((value & (1 << bit)) && 8 * k + bit < kChannelsPerBank) {
                    channels.push_back(8 * k + bit);
                }
            }
            ++byteCount;
        }
        if (got != Reply::Whole) {
            return got;
        }
        if (byteCount != kChannelMapBytes) {
            link_.RejectReply();
            return Reply::Cut;
        }
        return Reply::Whole;
    }

private:
    RigLink& link_;
};

} // namespace

StoredDataReadBack::StoredDataReadBack(RigCore& rig, RigLink& link, RigState& state)
    : rig_(rig), link_(link), state_(state)
{
}

std::vector<std::string> StoredDataReadBack::ReadAllForBackup(bool* complete)
{
    BackupReader reader(link_);
    std::string reply;

    for (int bank = 0; bank < kBankCount && !reader.stopped; ++bank) {
        const Reply got = reader.Read(Format("SR%02d\r", bank), "SR", kLineEnd, reply);
        if (got == Reply::Refused || got == Reply::Silent) {
            reader.Stop();
        } else if (EmptyBankMark(reply)) {
            link_.Flush("Backup");
        } else if (got == Reply::Cut) {
            reader.Lost();
        } else {
            reader.lines.push_back(SearchBankLine(reply));
        }
    }
    for (int list = 0; list < kBankCount / 2 && !reader.stopped; ++list) {
        reader.ReadList(Format("PR%02d\r", list), PassLine);
    }
    for (int group = kSearchGroups - 1; group >= 0 && !reader.stopped; --group) {
        reader.ReadOne(Format("SG%02d\r", group), GroupLine);
    }
    for (int bank = 0; bank < kBankCount && !reader.stopped; ++bank) {
        reader.ReadOne(Format("MW%02d\r", bank), PlainLine);
    }
    std::vector<int> channels;
    for (int bank = 0; bank < kBankCount && !reader.stopped; ++bank) {
        const Reply map = reader.ReadChannelMap(bank, channels);
        if (map == Reply::Silent) {
            reader.Stop();
            break;
        }
        if (map != Reply::Whole) {
            reader.Lost();
        }
        for (const int channel : channels) {
            // A channel comes back in its write form.
            const Reply got =
                reader.Read(Format("MA%02d%02d\r", bank, channel), "MX", kChannelEnd, reply);
            if (got == Reply::Silent) {
                reader.Stop();
                break;
            }
            if (got != Reply::Whole) {
                reader.Lost();
                continue;
            }
            ReplaceAll(reply, kChannelEnd, "");
            reader.lines.push_back(reply);
        }
    }
    for (int group = kMemoryGroups - 1; group >= 0 && !reader.stopped; --group) {
        reader.ReadOne(Format("MG%02d\r", group), GroupLine);
    }
    for (int program = 1; program <= kAntennaPrograms && !reader.stopped; ++program) {
        reader.ReadList(Format("AP%d\r", program), AntennaProgramLine);
    }

    if (complete != nullptr) {
        *complete = reader.complete;
    }
    return reader.lines;
}

bool StoredDataReadBack::SendBackupLines(const std::vector<std::string>& lines)
{
    bool refused = false;
    std::string reply;
    // A receiver that stops answering ends the restore as a lost link.
    for (const std::string& line : lines) {
        link_.SendAndReadUntil(line.substr(0, kRestoreLineMax) + "\r", reply, kLineEnd);
        if (!reply.empty() && reply[0] == '?') {
            refused = true;
        }
        rig_.Host().PumpMessages(kRestorePumpMessages);
    }
    return !refused;
}

std::vector<std::string> StoredDataReadBack::ReadSearchBank(int bank)
{
    if (bank >= kBankCount) {
        return {};
    }
    std::string reply;
    link_.SendAndReadUntil(Format("SR%02d\r", bank), reply, kLineEnd);
    if (!reply.empty() && reply[0] == '?') {
        return {};
    }
    if (EmptyBankMark(reply)) {
        rig_.Host().Sleep(1);
        link_.Flush("ReadSearchBank");
        return {};
    }
    reply = reply.substr(0, reply.find('\r'));
    static const std::pair<const char*, int> kFields[] = {
        {"SR", 2}, {"SL", 11}, {"SU", 11}, {"ST", 7}, {"AU", 1}, {"MD", 2},
        {"IF", 2}, {"SH", 7},  {"AT", 2},  {"AN", 2}, {"TT", 11}};
    std::vector<std::string> fields;
    for (const auto& [key, width] : kFields) {
        fields.push_back(RigLink::ExtractField(reply, key, width));
    }
    return fields;
}

bool StoredDataReadBack::ReadSearchBankLimits(int bank, std::string& buffer)
{
    if (bank >= kBankCount) {
        return false;
    }
    std::string reply;
    link_.SendAndReadUntil(Format("SR%02d\r", bank), reply, kLineEnd);
    if (!reply.empty() && reply[0] == '?') {
        return false;
    }
    if (EmptyBankMark(reply)) {
        link_.Flush("ReadSearchBankLimits");
        return false;
    }
    reply = reply.substr(0, reply.find('\r'));
    const double step = NumberText::LeadingDecimal(RigLink::ExtractField(reply, "ST", 7));
    const double lower = NumberText::LeadingDecimal(RigLink::ExtractField(reply, "SL", 11));
    const double upper = NumberText::LeadingDecimal(RigLink::ExtractField(reply, "SU", 11));
    state_.sweep.stepKhz = step;
    state_.sweep.lowerMhz = lower;
    state_.sweep.pollFrequencyMhz = lower;
    state_.sweep.upperMhz = upper;
    state_.sweep.pollClock = rig_.Host().NowMs();
    buffer = reply;
    rig_.Tuning().GetIfBand();
    return true;
}
