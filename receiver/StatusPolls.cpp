// The status poll ("RX") and the level poll ("LM").
#include "receiver/StatusPolls.h"

#include <algorithm>
#include <string_view>

#include "platform/text/NumberText.h"
#include "receiver/RigCore.h"
#include "receiver/RigCoreShared.h"

using namespace rigcore;

namespace {

// Reads the receiver's status and level replies and copies their fields into the shared RigState.
// The status poll picks the form of reply to expect from the current operating state, takes that
// state's channel, bank or VFO letter, then cuts frequency, step, mode, attenuator and antenna out
// by their two-letter keys. A reply that does not parse raises a RigError, and the poll's handler
// asks afresh which state the receiver is in, so that the next poll expects the matching form. The
// level poll runs apart from this and leaves its old values standing when its query fails.
constexpr std::size_t kVfoReplyLength = 48;
constexpr std::size_t kMemoryReplyLength = 69;
constexpr std::size_t kReplyBufferLimit = 1023; // the poll's buffer, less its terminator
constexpr int kAutoAttenuatorCode = 10;         // codes from here on are stored less the offset
constexpr int kAutoAttenuatorOffset = 5;
constexpr int kAntennaProgramOffset = 4;
constexpr int kLevelPollRetryPauseMs = 200;
constexpr std::string_view kBusyLetters = "PVDAEQR";

[[noreturn]] void Malformed()
{
    throw RigError{RIGERR_MEMORY_READ};
}

// The two-digit number at pos; a reply too short or not digits there is malformed.
int TwoDigits(const std::string& text, std::size_t pos)
{
    if (text.size() < pos + 2) {
        Malformed();
    }
    const char hi = text[pos];
    const char lo = text[pos + 1];
    if (hi < '0' || hi > '9' || lo < '0' || lo > '9') {
        Malformed();
    }
    return (hi - '0') * 10 + (lo - '0');
}

// The field of exactly width characters after key; malformed when the key or a character is
// missing.
std::string RequiredField(const std::string& text, const std::string& key, std::size_t width)
{
    // The first occurrence of key counts, wherever it stands in the text. With key "RF" and width
    // 11, the text must hold at least 13 characters from that point on.
    const std::string::size_type at = text.find(key);
    if (at == std::string::npos || text.size() < at + key.size() + width) {
        Malformed();
    }
    return text.substr(at + key.size(), width);
}

} // namespace

StatusPolls::StatusPolls(RigCore& rig, RigLink& link, RigState& state)
    : rig_(rig), link_(link), state_(state), tables_(RigTables::Instance())
{
}

bool StatusPolls::PollStatus()
{
    if (!link_.Flush("Getmode")) {
        link_.Ping();
    }
    try {
        std::string reply;
        switch (state_.status.operatingState) {
        case STATE_MEMORY:
            reply = "MR";
            if (!link_.Query(reply, kMemoryReplyLength, "RX\r")) {
                Malformed();
            }
            state_.status.memoryChannel = TwoDigits(reply, 5);
            break;
        case STATE_SEARCH:
            link_.SendAndReadLine("RX\r", reply, "\r\n");
            if (reply.empty() || reply[0] == '?') {
                Malformed();
            }
            // Dropping the two-letter head puts the bank first: "SR07" leaves "07", which is bank
            // 7.
            reply.erase(0, 2);
            state_.status.searchBank = TwoDigits(reply, 0);
            break;
        case STATE_SCAN:
        case STATE_SSCAN:
        case STATE_RAPIX_SCAN:
            link_.SendAndReadLine("RX\r", reply, "\r\n");
            if (reply.empty() || reply[0] == '?') {
                Malformed();
            }
            state_.status.memoryChannel = 40 * TwoDigits(reply, 5) + TwoDigits(reply, 7);
            break;
        case STATE_RAPIX:
            link_.SendAndReadLine("RX\r", reply, "\r\n");
            // A refusal or a cut-off line names no bank; it must not move RAPIX to bank 0.
            if (reply.size() < 4 || reply[0] == '?') {
                Malformed();
            }
            state_.rapix.bank = TwoDigits(reply, 2);
            // The RAPIX line is read for its bank alone. Leaving here skips the field parsing
            // below, which would reject a line without "RF", "ST", "AU" and "MD".
            return true;
        default: // VFO; the states nothing enters are read alike
            reply = "V";
            if (!link_.Query(reply, kVfoReplyLength, "RX\r")) {
                Malformed();
            }
            if (reply[0] != 'E') {
                state_.status.vfoLetter = reply[0];
            }
            break;
        }

        const int pending = link_.PendingBytes();
        if (pending > 0) {
            // Waiting bytes are taken as the rest of this reply and appended up to 1023 characters
            // in all; a reply of 48 leaves room for 975. A reply extended this way must hold a
            // '+'.
            const std::size_t room =
                reply.size() < kReplyBufferLimit ? kReplyBufferLimit - reply.size() : 0;
            reply += link_.ReadReply(std::min(room, static_cast<std::size_t>(pending)));
            if (!Contains(reply, '+')) {
                Malformed();
            }
        }

        BandSide& side = state_.SelectedSide();
        const std::string frequency = RequiredField(reply, "RF", 11);
        if (state_.status.mainSideSelected) {
            // The band is worked out before and after the new frequency is stored, so this line
            // must stay ahead of the assignment; otherwise a crossing of the limit would go
            // unnoticed.
            const bool wasMainBand = MainMhz(state_) >= kMainBandLowerMhz;
            state_.mainBand.frequencyText = frequency;
            const bool isMainBand = MainMhz(state_) >= kMainBandLowerMhz;
            if (wasMainBand != isMainBand && state_.status.operatingState == STATE_VFO) {
                rig_.Gains().GetAgc(); // the AGC is kept per band
            }
        } else {
            state_.hfBand.frequencyText = frequency;
        }

        std::string step = RequiredField(reply, "ST", 7);
        // A step without any nonzero digit is taken as 1000 kHz. The replacement keeps the field's
        // width of seven characters.
        if (step.find_first_of("123456789") == std::string::npos) {
            step = "1000.00"; // the receiver writes 1000 kHz as "000.000"
        }
        side.stepText = step;

        state_.status.adjust = Contains(reply, '+');

        side.autoMode = RequiredField(reply, "AU", 1) == "1";

        const int code = TwoDigits(RequiredField(reply, "MD", 2), 0);
        // Two digits can give up to 99, so the code is checked against the table size before it is
        // used as an index.
        if (code >= kModeTableSize) {
            Malformed();
        }
        const ModeInfo& mode = tables_.modeTable[static_cast<std::size_t>(code)];
        side.modeCode = code;
        side.modeName = mode.name;
        // A mode whose IF text is "-" leaves the side's previous IF text in place.
        if (std::string_view(mode.ifText) != "-") {
            side.ifText = mode.ifText;
        }

        int attenuator = NumberText::LeadingInt(RigLink::ExtractField(reply, "AT", 2));
        // Code 10 is stored as 5 and code 12 as 7; codes below 10 are stored as they come.
        if (attenuator >= kAutoAttenuatorCode) {
            attenuator -= kAutoAttenuatorOffset;
        }
        if (attenuator >= 0 && attenuator < kAttenuatorCount) { // else no such setting
            // Unlike the fields above, the attenuator does not simply follow the selected side:
            // Side gets true only when the main side is selected and its frequency has reached the
            // main band limit. It relies on the frequency stored earlier in this poll.
            state_.Side(state_.status.mainSideSelected && MainMhz(state_) >= kMainBandLowerMhz)
                .attenuator = attenuator;
        }

        const std::string antennaField = RigLink::ExtractField(reply, "AN", 2);
        if (antennaField.size() == 2 && antennaField[1] >= '0' && antennaField[1] <= '9') {
            const int digit = antennaField[1] - '0';
            // A leading '0' marks the antenna program's numbers, which are stored 4 higher: "02"
            // becomes 6, while "12" becomes 2.
            const int antenna = antennaField[0] == '0' ? digit + kAntennaProgramOffset : digit;
            if (antenna < kAntennaCount) { // no such setting: keep the one we have
                side.antenna = antenna;
            }
        }

        // This uses the main band's mode, whichever side is selected, and comes after the new mode
        // code is stored so that it judges the current one.
        if (state_.status.offsetBand && !rig_.Tuning().IsModeAllowed(state_.mainBand.modeCode)) {
            rig_.Tuning().SetOffsetBand(false);
        }
    } catch (const RigError& error) {
        // A lost link is passed on to the caller; the other RigError codes are handled here.
        // Fields stored before the error keep their new values.
        if (error.code == RIGERR_LINK_LOST) {
            throw;
        }
        // The input is emptied first, so that leftovers of the bad reply are not read as the
        // answer to the query in DetectOperatingState.
        link_.Flush("Getmode");
        link_.CountFailedPoll();
        state_.status.operatingState = DetectOperatingState();
    }
    return true;
}

int StatusPolls::DetectOperatingState()
{
    std::string reply;
    link_.SendAndReadUntil("RX\r", reply, "\r\n");
    const std::string head = reply.substr(0, 2);
    // A 'V' in either of the two characters means VFO. The letter is stored only from A to E, so a
    // bare "V" keeps the old one.
    if (Contains(head, 'V')) {
        if (head.size() == 2 && head[1] >= 'A' && head[1] <= 'E') {
            state_.status.vfoLetter = head[1];
        }
        return STATE_VFO;
    }
    if (head == "MR") {
        return STATE_MEMORY;
    }
    if (head == "MS") {
        return STATE_SCAN;
    }
    if (head == "SR") {
        return STATE_SEARCH;
    }
    if (head == "FF") {
        return STATE_RAPIX;
    }
    if (head == "SM") {
        return STATE_SSCAN;
    }
    // An empty or unknown reply also counts as VFO, which makes the next status poll use its
    // default form.
    return STATE_VFO;
}

void StatusPolls::PollLevel()
{
    if (!link_.Flush("GetS")) {
        rig_.Host().Sleep(kLevelPollRetryPauseMs);
        link_.Ping();
        if (!link_.Flush("GetS")) {
            link_.Ping();
        }
    }
    if (state_.polls.levelPollToggle % 2 == 0) {
        if (state_.settings.ctcssOn != 0) {
            rig_.Gains().GetCtcss();
            link_.Flush("GetS");
        }
        if (state_.settings.dcsOn != 0) {
            rig_.Gains().GetDcs();
            link_.Flush("GetS");
        }
    }
    // Counted before the level query, so a failed poll also uses up its turn and the tone codes
    // stay on every other call.
    ++state_.polls.levelPollToggle;

    std::string text = "LM";
    // A reply of the other model's length shows in where its line end falls.
    if (!link_.Query(text, static_cast<std::size_t>(rig_.Model().levelReplyLength), "LM\r",
                     "\r\n")) {
        link_.Flush("GetS");
        return;
    }
    if (text.size() > 6) {
        // The low three bits of the seventh character are the counter: '5' is 0x35 and gives 5.
        state_.rapix.findCounter = static_cast<unsigned char>(text[6]) & 7;
    }
    state_.level.sLevel = NumberText::LeadingInt(text);
    // Busy covers more letters than the kind flags below: 'P', 'Q' or 'R' alone sets busy and
    // leaves all four flags false.
    const bool busy = text.find_first_of(kBusyLetters) != std::string::npos;
    state_.ActiveSide().busy = busy;
    state_.level.voiceBusy = Contains(text, 'V');
    state_.level.codeBusy = Contains(text, 'D');
    state_.level.p25Busy = Contains(text, 'A');
    state_.level.p25eBusy = Contains(text, 'E');
}
