// Antenna, attenuator and service: antennas, the area's band plan, the priority channel, passing
// the current frequency, the reference, reset and version.
#include "receiver/ServiceCommands.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "platform/text/NumberText.h"
#include "receiver/BandSide.h"
#include "receiver/RigCore.h"
#include "receiver/RigCoreShared.h"

using namespace rigcore;

namespace {

// SetAttenuator lowers anything above this to 4, so a caller's 7 goes out as "AT4\r".
constexpr int kAttenuatorMax = 4;

} // namespace

ServiceCommands::ServiceCommands(RigCore& rig, RigLink& link, RigState& state)
    : rig_(rig), link_(link), state_(state), tables_(RigTables::Instance())
{
}

bool ServiceCommands::Apply(Setting setting, int value)
{
    return SettingCommand::Of(setting).Apply(link_, state_.settings, value);
}

std::optional<int> ServiceCommands::Fetch(Setting setting, const char* label)
{
    return SettingCommand::Of(setting).Fetch(link_, state_.settings, label);
}

// A negative setting counts as nothing to do: no command goes out and the result is still true.
// Otherwise the reply is read off the line without being examined, and the value is kept for
// whichever side Gains() names as the squelch band.
bool ServiceCommands::SetAttenuator(int setting)
{
    if (setting < 0) {
        return true;
    }
    const int value = std::min(setting, kAttenuatorMax);
    std::string reply;
    link_.SendAndReadUntil(Format("AT%d\r", value), reply, "\r\n");
    state_.Side(rig_.Gains().SquelchBandIsMain()).attenuator = value;
    return true;
}

bool ServiceCommands::SetAntenna(int antenna)
{
    if (antenna < 0 || (state_.status.dualBand && !state_.status.mainSideSelected) ||
        (state_.status.dualBand && state_.status.mainSideSelected && antenna == 2)) {
        return false;
    }
    // This has to come before the frequency test: a number past the model's highest turns into 0,
    // which that test lets through at any frequency.
    if (antenna > rig_.Model().highestAntenna) {
        antenna = 0; // the antenna program
    }
    if (MainMhz(state_) > kWideAntennaOnlyAboveMhz && antenna != 0 && antenna != 1) {
        return false;
    }
    link_.PurgeInput();
    if (!link_.SendCommand(Format("AN%d\r", antenna))) {
        return false;
    }
    // Reading back puts the antenna the receiver reports into the state, not the number asked for.
    GetAntenna();
    return true;
}

int ServiceCommands::GetAntenna()
{
    link_.PurgeInput();
    link_.WriteCommand("AN\r");
    const std::string reply = link_.ReadReply(7);
    const std::string::size_type at = reply.find("AN");
    if (at == std::string::npos || at + 3 >= reply.size()) {
        return 0;
    }
    const char d2 = reply[at + 2];
    const char d3 = reply[at + 3];
    // Two digits carry the antenna: "11" is 1, "10" is 2, "01" is 3 and "00" is 4. The length test
    // above guarantees that both digits are there.
    const int antenna = d2 == '0' ? (d3 == '1' ? 3 : 4) : (d3 == '1' ? 1 : 2);
    state_.SelectedSide().antenna = antenna;
    return state_.mainBand.antenna;
}

// Tests a pair without using the line. Antenna 0 passes at any frequency; above the upper limit 1
// is the other choice, below the main band's lower limit it is 2.
bool ServiceCommands::IsAntennaValid(int antenna, double mhz) const
{
    if (antenna < 0 || (state_.link.model == QX7150 && (antenna == 3 || antenna == 4))) {
        return false;
    }
    if (mhz > kWideAntennaOnlyAboveMhz && antenna != 0 && antenna != 1) {
        return false;
    }
    return !(mhz < kMainBandLowerMhz && antenna != 0 && antenna != 2);
}

bool ServiceCommands::SetArea(int area)
{
    return Apply(Setting::Area, area);
}

// Uses ReadText and not Fetch, because Fetch would store the number before its range could be
// tested. With the row's range of 0 to 2, an answer of 5 is dropped and the area kept earlier is
// returned.
int ServiceCommands::GetArea()
{
    const SettingCommand& row = SettingCommand::Of(Setting::Area);
    if (const auto text = row.ReadText(link_, row.letters)) {
        // Only a known area is kept: the band plan is indexed by it.
        const int area = NumberText::LeadingInt(*text);
        if (row.Accepts(area)) {
            state_.settings.bandPlanArea = area;
        }
    }
    return state_.settings.bandPlanArea;
}

bool ServiceCommands::SetPriorityChannel()
{
    constexpr int kPriorityBank = 39;
    constexpr int kPriorityChannel = 0;
    if (!link_.Flush("SetPriBankChannel")) {
        link_.Ping();
    }
    char command[32];
    std::snprintf(command, sizeof command, "PP%02d%02d\r", kPriorityBank, kPriorityChannel);
    // The command is "PP3900\r". An empty answer counts as a failure here, so the state below
    // changes after a real answer without "?".
    if (!SettingCommand::SendRefusable(link_, command, EmptyReply::Failed, "SetPriBankChannel")) {
        return false;
    }
    state_.settings.priorityBank = kPriorityBank;
    state_.settings.priorityChannel = kPriorityChannel;
    return true;
}

bool ServiceCommands::SetPriorityInterval(unsigned seconds)
{
    // Comparing while the number is still unsigned keeps the cast to int in range; 100 seconds or
    // more stops here with nothing sent.
    return seconds <= static_cast<unsigned>(SettingCommand::Of(Setting::PriorityInterval).high) &&
           Apply(Setting::PriorityInterval, static_cast<int>(seconds));
}

int ServiceCommands::GetPriorityInterval()
{
    // The row has a field, so a successful Fetch has already stored the value; after a failed one
    // the last kept interval is returned.
    Fetch(Setting::PriorityInterval);
    return state_.settings.priorityIntervalSec;
}

// The Priority row has no field, so the switch is kept here as a bool, and just the value 1 counts
// as on. The result is the new state of the switch: false means refused or now off.
bool ServiceCommands::SetPriority(int on)
{
    if (!Apply(Setting::Priority, on)) {
        return false;
    }
    state_.settings.priorityOn = on == 1;
    return state_.settings.priorityOn;
}

bool ServiceCommands::GetPriority()
{
    const std::optional<int> value = Fetch(Setting::Priority, "GetPriSw");
    if (!value) {
        return false;
    }
    state_.settings.priorityOn = *value == 1;
    return state_.settings.priorityOn;
}

// What goes out depends on the operating state: a search sends "PW\r" for on == 1 and nothing
// otherwise, while memory and the two scan states send "MP1\r" or "MP0\r". States not listed send
// nothing, and the result is true in every case.
bool ServiceCommands::PassCurrent(int on)
{
    switch (state_.status.operatingState) {
    case STATE_SEARCH:
        link_.PurgeInput();
        if (on == 1) {
            link_.SendUnchecked("PW\r");
        }
        break;
    case STATE_MEMORY:
    case STATE_SCAN:
    case STATE_SSCAN:
        link_.PurgeInput();
        link_.SendUnchecked(on == 1 ? "MP1\r" : "MP0\r");
        break;
    case STATE_RAPIX_SCAN: {
        std::string reply;
        link_.SendAndReadUntil(
            Format("PW%02d ", state_.rapix.bank) +
                NumberText::Fixed(rig_.Tuning().GetActiveFrequency(), 11, 6, false) + "\r",
            reply, "\r\n");
        break;
    }
    default:
        break;
    }
    return true;
}

std::string ServiceCommands::GetReferenceStatus()
{
    // Query takes the expected letters in this string and hands back what follows them, so text[0]
    // below is the status character.
    std::string text = "RC";
    if (!link_.Query(text, 6, "RC\r") || text.empty()) {
        return "NG";
    }
    switch (text[0]) {
    case 'N':
        return "1GHz PLL Normal";
    case 'U':
        return "1GHz PLL Unlock";
    case 'E':
        return "10MHz REF External";
    case '0':
    case '1':
    case '2':
        return "GPS Lock Mode";
    case '3':
    case '4':
    case '5':
        return "GPS Lock Mode. < 0.1ppm";
    case '6':
    case '7':
        return "GPS Lock Mode. < 0.001ppm";
    default:
        return "NG"; // a state this program does not know
    }
}

void ServiceCommands::ResetReceiver()
{
    constexpr int kMaxDrains = 64; // a line that never falls quiet must not hold the reset
    for (int drain = 0; drain < kMaxDrains && !link_.Flush("Reset"); ++drain) {
    }
    link_.WriteCommand("RS!"); // the receiver acts on the "!"; no "\r" follows
}

const std::string& ServiceCommands::GetVersion()
{
    // A local string takes the reply so that a failed query leaves the stored version intact. The
    // returned reference is to the state's own string, which a later successful call overwrites.
    std::string text = "VR";
    if (link_.Query(text, 38, "VR\r")) {
        state_.link.versionText = text;
    }
    return state_.link.versionText;
}
