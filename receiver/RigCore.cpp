/*
 * Builds the receiver object around one shared state and one link, and brings a receiver from
 * unknown or switched off to fully read back. Connect wakes and identifies it, reads the HF side,
 * then the main side, and finally marks the link connected and interactive. The getters it calls
 * are there for what they store in the state, so their results are ignored; only waking,
 * identifying and the two side selections can make it return false. Both polls are virtual and are
 * reached through this object, so a replacement also takes effect during Connect.
 */
#include "receiver/RigCore.h"

#include "receiver/RigCoreShared.h"
#include "receiver/SystemRigHost.h"

using namespace rigcore;

namespace {

constexpr const char* kHfRetuneText = "0024.900000"; // just below the main band

// Sets connected back when a connect that had set it fails or throws.
class ConnectedGuard
{
public:
    explicit ConnectedGuard(LinkState& link) : link_(link) {}
    ~ConnectedGuard()
    {
        if (!done_) {
            link_.connected = false;
        }
    }
    ConnectedGuard(const ConnectedGuard&) = delete;
    ConnectedGuard& operator=(const ConnectedGuard&) = delete;
    void Done() { done_ = true; }

private:
    LinkState& link_;
    bool done_ = false;
};

} // namespace

// Members are built in the order the header declares them, so the host and the state must stay
// ahead of the link and the groups that use them. The groups receive *this before it is complete,
// so their constructors may keep the reference but must not call through it.
RigCore::RigCore(RigHost* host)
    : host_(host ? *host : SystemRigHost::Instance()), tables_(RigTables::Instance()),
      link_(state_, host_), polls_(*this, link_, state_), tuning_(*this, link_, state_),
      gains_(*this, link_, state_), options_(*this, link_, state_),
      bandScope_(*this, link_, state_), service_(*this, link_, state_),
      stored_(*this, link_, state_), readBack_(*this, link_, state_), sdCard_(link_, state_),
      states_(*this, link_, state_)
{
    state_.fftSearch.Clear(0.0, state_.fftSearch.endMhz, host_.CalendarTime());
}

RigCore::~RigCore() = default;

bool RigCore::PollStatus()
{
    return polls_.PollStatus();
}

void RigCore::PollLevel()
{
    polls_.PollLevel();
}

bool RigCore::Connect()
{
    // Keeps commands such as SetDeemphasis from beeping during the read-back; set again near the
    // end.
    state_.link.interactive = false;
    bool woken = false;
    if (!link_.WakeIfOff(woken)) {
        return false;
    }
    if (woken) {
        States().SetOperatingState(STATE_VFO);
    }
    if (!link_.Identify()) {
        return false;
    }
    // The pause comes from the row of the current model, so it is looked up after identification.
    if (Model().settleMs > 0) {
        Host().Sleep(Model().settleMs);
    }

    // From here the offset-band commands of the read-back need connected set; a failure on
    // the way must not leave it set.
    ConnectedGuard guard(state_.link);
    state_.link.connected = true;
    States().SetOperatingState(STATE_VFO);
    link_.WriteCommand("SF0\r");
    link_.ReadReply(3);
    Service().GetVersion();

    // HF side.
    state_.status.dualBand = true;
    // Both flags are switched together with the side, here and again before VFA, because the same
    // getters run once for each side.
    state_.status.mainSideSelected = false;
    if (!link_.SendCommand("VFE\r", RigLink::kAck)) {
        return false;
    }
    PollStatus();
    // An HF side standing at or above the main band's lower limit is moved to 24.9 MHz, and the
    // poll after it picks up the new frequency.
    if (Mhz(state_.hfBand.frequencyText) >= kMainBandLowerMhz) {
        Tuning().SetFrequency(kHfRetuneText);
    }
    PollStatus();
    Gains().GetSquelch();
    Tuning().GetIfBand();
    Tuning().GetIfShift();
    Gains().GetAgc();

    // Main side.
    state_.status.mainSideSelected = true;
    state_.status.dualBand = false;
    if (!link_.SendCommand("VFA\r", RigLink::kAck)) {
        return false;
    }

    // Offset band back to nothing.
    link_.Flush("Connect");
    Tuning().SetOffsetBand(true);
    link_.Ping();
    // The offset is zeroed while the offset band is on, and only then is the band switched off.
    Tuning().SetOffsetFrequency(0.0);
    Tuning().SetOffsetBand(false);
    link_.Flush("Connect");
    link_.Flush("Connect");
    link_.Ping();
    link_.Flush("Connect");

    // Read back the main side.
    PollStatus();
    link_.Flush("Connect");
    BandScope().GetBounds();
    BandScope().GetSpan();
    PollStatus();
    Gains().GetAfGain();
    Gains().GetSquelch();
    Tuning().GetIfBand();
    Tuning().GetIfShift();
    Gains().GetVoiceSquelch();
    Gains().GetVoiceSquelchLevel();
    Gains().GetVoiceSquelchDelay();
    Gains().GetAgc();
    Options().GetPreselector();
    Options().GetNoiseBlanker();
    Options().GetAfc();
    Options().GetNoiseReduction();
    Gains().GetRfGain();
    Options().GetVideo();
    Options().GetVideoIfDirection();
    link_.Flush("Connect");

    // Tone squelch off, the DTMF list cleared.
    Gains().SetCtcss(0);
    Gains().SetDcs(0);
    Options().ClearDx();
    Options().GetDtmf();
    Options().GetCwPitch();
    Service().GetPriority();
    Service().GetPriorityInterval();
    Options().GetScramble();

    state_.link.connected = true;
    // Failures counted during the read-back do not carry over into normal use.
    state_.link.failureCount = 0;
    state_.status.operatingState = STATE_VFO;
    state_.link.interactive = true;
    state_.settings.dxText.clear();

    PollStatus();
    Gains().GetSquelchHysteresis();
    // Comes after the last exchanges, so a throw in them still clears connected.
    guard.Done();
    return true;
}
