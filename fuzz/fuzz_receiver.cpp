// The receiver's replies through a line in memory: identification and connect, the status and
// level polls, band scope frames, span and peaks, the scan polls, the read-backs and the SD card.
// Input: a byte that picks the first step, a byte for the operating state and the band scope
// mode, then the replies, one per command the program writes, separated by "|".
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>

#include "fuzz/FuzzFolder.h"
#include "fuzz/ReplyPeer.h"
#include "platform/serial/MemorySerialLine.h"
#include "receiver/RigCore.h"
#include "receiver/RigStatePreset.h"
#include "tests/common/FakeRigHost.h"

namespace {

constexpr int kPort = 1;
constexpr int kSteps = 16;

void Step(RigCore& rig, int step)
{
    switch (step) {
    case 0:
        rig.Link().Identify();
        break;
    case 1:
        rig.Connect();
        break;
    case 2:
        rig.PollStatus();
        break;
    case 3:
        rig.PollLevel();
        break;
    case 4:
        rig.BandScope().GetFrame();
        break;
    case 5:
        rig.BandScope().GetBounds();
        rig.BandScope().GetSpan();
        rig.BandScope().FrequencyToPixel(rig.Tuning().GetActiveFrequency());
        rig.BandScope().ShiftBandScope();
        break;
    case 6:
        for (int tick = 0; tick < 10; ++tick) {
            rig.States().PollVfo();
        }
        break;
    case 7:
        rig.States().PollSearchScan();
        rig.States().EstimateSweepFrequency();
        break;
    case 8:
        rig.States().PollRapix();
        break;
    case 9:
        rig.ReadBack().ReadAllForBackup();
        break;
    case 10:
        rig.SdCard().GetStatus();
        rig.SdCard().ListFiles();
        rig.SdCard().NextWavName();
        break;
    case 11:
        rig.SdCard().ReadMemoryFile("A.MEM");
        break;
    case 12: {
        std::string limits;
        rig.ReadBack().ReadSearchBank(3);
        rig.ReadBack().ReadSearchBankLimits(3, limits);
        break;
    }
    case 13:
        rig.Gains().GetAfGain();
        rig.Gains().GetSquelch();
        rig.Tuning().GetIfBand();
        rig.Gains().GetCtcss();
        rig.Gains().GetDcs();
        rig.Tuning().GetOffsetFrequency();
        rig.Options().GetDx();
        rig.Service().GetReferenceStatus();
        break;
    case 14:
        rig.States().SetOperatingState(rig.State().status.operatingState);
        break;
    default:
        rig.BandScope().TuneToStrongestPeak();
        rig.BandScope().TuneToNextPeakUp();
        rig.BandScope().TuneToNextPeakDown();
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The serial error log goes to the working folder: not the one the fuzzer was started in.
    static const bool moved = [] {
        std::filesystem::current_path(FuzzFolder::Instance().File(""));
        return true;
    }();
    (void)moved;
    if (size < 2) {
        return 0;
    }
    const int first = data[0] % kSteps;
    const int state = data[1] % 10;
    const int calcMode = data[1] / 10 % 4 - 1;
    ReplyPeer peer(data + 2, size - 2);
    FakeRigHost host;
    host.realPauseCapMs = 0;
    RigCore rig(&host);
    rig.Link().SetLineOpener([&peer](int) { return std::make_unique<MemorySerialLine>(peer); });
    if (!rig.Link().OpenPort(kPort)) {
        return 0;
    }
    RigStatePreset::Of(rig).link.connected = true;
    RigStatePreset::Of(rig).link.interactive = true;
    RigStatePreset::Of(rig).bandScope.calcMode = calcMode;
    RigStatePreset::Of(rig).bandScope.spanText = "0001.000000";
    for (int k = 0; k < kSteps && !peer.Exhausted(); ++k) {
        RigStatePreset::Of(rig).status.operatingState = state;
        try {
            Step(rig, (first + k) % kSteps);
        } catch (const RigError&) {
            // A reply without a field it must have: the callers' handlers take it.
        }
    }
    return 0;
}
