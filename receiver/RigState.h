#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "receiver/BandSide.h"
#include "receiver/ModelTable.h"

inline constexpr int BAND_SCOPE_WIDTH = 640;
inline constexpr int kBandScopeRingFrames = 8; // depth of the average and peak rings
inline constexpr int kPeakPixelCount = 10;
inline constexpr int kBandScopeBins = 160;
inline constexpr int kFftSearchEntries = 640;
inline constexpr int kBankCount = 40; // memory and search banks
inline constexpr int kRapixBankSlots = 256;

// OperatingState values.
inline constexpr int STATE_OFF = 0;
inline constexpr int STATE_VFO = 1;
inline constexpr int STATE_SEARCH = 2;
inline constexpr int STATE_MEMORY = 3;
inline constexpr int STATE_SCAN = 4;
inline constexpr int STATE_RAPIX = 6;
inline constexpr int STATE_SSCAN = 7;
inline constexpr int STATE_VFO_SEARCH = 8;
inline constexpr int STATE_RAPIX_SCAN = 9;

template <std::size_t N> constexpr std::array<int, N> FilledArray(int value)
{
    std::array<int, N> values{};
    values.fill(value);
    return values;
}

// The port, the receiver found on it and how the link fares.
struct LinkState
{
    int comPort = -1;         // none until the first open
    bool interactive = false; // the user is at the controls: refusals beep, messages show
    int readTimeoutMs = 80;
    int model = QX7150; // RigModel
    bool connected = false;
    int failureCount = 0; // polls in a row whose reply could not be taken apart
    std::string versionText;
};

// What the status poll reports besides the band sides, and the program's own view of it.
// Frequencies are MHz texts in "%011.6f" form.
struct ReceiverStatus
{
    int operatingState = STATE_VFO;
    char vfoLetter = 'A';
    bool dualBand = false;
    bool offsetBand = false;
    std::string offsetFrequencyText = "+0000.000000";
    bool mainSideSelected = true;
    int searchBank = 0;
    int memoryChannel = 0;
    bool adjust = false;
    bool lastStepUp = true;
    bool dualBandRetuned = false; // switching dual band on had to tune the main band up
};

// The level poll: the S level and what the busy letters say.
struct LevelReading
{
    int sLevel = 120;
    bool p25Busy = false;
    bool voiceBusy = false;
    bool p25eBusy = false;
    bool codeBusy = false;
};

// Settings read back from the receiver or last sent.
struct ReceiverSettings
{
    int afGain = 10;
    int rfGain = 110;
    int ctcssOn = 0; // CTCSS code, 0 = off
    std::string ctcssCodeText;
    int dcsOn = 0; // DCS code as a number, 0 = off, 999 = all
    std::string dcsCodeText;
    std::string dxText;
    bool dtmfOn = false;
    int voiceSquelchLevel = 0;
    int voiceSquelchDelay = 0;
    bool voiceSquelchOn = false;
    int deemphasis = 0;
    int video = 0;
    int videoIfDirection = 0;
    bool priorityOn = false;
    int priorityBank = 39;
    int priorityChannel = 0;
    int priorityIntervalSec = 10;
    int autoNotch = 0;
    int cwPitch = 0;
    int noiseReduction = 0;
    int preselector = 0;
    int noiseBlanker = 0;
    int afc = 0;
    int scrambleHz = 2000;
    bool scrambleOn = false;
    int squelchHysteresis = 6;
    int bandPlanArea = 1; // BandPlanArea
};

// Which memory banks hold channels and which take part in a scan.
struct BankFlags
{
    std::array<int, kBankCount> channelCount = FilledArray<kBankCount>(50);
    std::array<int, kBankCount> scanEnabled = FilledArray<kBankCount>(0);
};

// VFO settings kept as memory records (MemoryRecord) to be put back later.
struct SavedRows
{
    std::vector<std::string> vfoRow;
    std::vector<std::string> dualBandRow; // before dual band retuned the main band
};

// The band scope: the frames as they came and as processed, the rings, the bounds the receiver
// reports (MHz texts) and the peaks.
struct BandScopeState
{
    std::array<int, BAND_SCOPE_WIDTH> liveFrame{};
    std::array<int, BAND_SCOPE_WIDTH> processedFrame{};
    int calcMode = 0; // the calculation mode: 0 off, 1 MAX hold, 2 average, -1 raw bins
    std::array<std::array<int, BAND_SCOPE_WIDTH>, kBandScopeRingFrames> averageRing{};
    int averageRingIndex = 0;
    std::array<std::array<int, BAND_SCOPE_WIDTH>, kBandScopeRingFrames> peakRing{};
    int peakRingIndex = 0;
    double frameCentreMhz = 145.0;
    std::string startText = "0145.000000";
    std::string endText = "0145.000000";
    std::string centreText = "0145.000000";
    std::string spanText;
    std::array<int, kPeakPixelCount> peakPixels = FilledArray<kPeakPixelCount>(-1);
    int peakThreshold = 0;
    int peakMarkerPixel = BAND_SCOPE_WIDTH / 2;
    std::vector<int> peakList;
    bool peakTunesMain = true; // the peak buttons tune the main frequency, else the offset
};

// A running search or scan, and what the sweep estimate works from.
struct SweepState
{
    std::int64_t pollClock = 0; // process clock, ms
    double pollFrequencyMhz = 100.0;
    double speed = 100.0; // steps per second
    double stepKhz = 10.0;
    double lowerMhz = 100.0;
    double upperMhz = 100.0;
    std::vector<double> scanFrequencies;
    int scanChannelCount = 0;
};

// RAPIX: its bank, and the chain of banks it goes through.
struct RapixState
{
    int bank = 0;
    double stepKhz = 0.0;
    std::array<int, kRapixBankSlots> chain = FilledArray<kRapixBankSlots>(-1); // ended by -1
    int chainIndex = 0;
    int findCounter = 0;
    int seenCounter = 0;
};

// One entry of the FFT search table.
struct FftSearchEntry
{
    double offsetMhz = 0.0;
    int level = -115;
    std::int64_t timeStamp = 0; // calendar time of the last clearing
};

// The FFT search table over its range.
struct FftSearchState
{
    static constexpr int kClearedLevel = -115;

    std::array<FftSearchEntry, kFftSearchEntries> table;
    double startMhz = 0.0;
    double endMhz = ModelTable::Row(QX7150).upperLimitMhz; // until the identification
    double stepMhz = (endMhz - startMhz) / kFftSearchEntries;
    double cursorMhz = 0.0;

    // Spreads the entries over the range, each cleared at the calendar time now.
    void Clear(double lowerMhz, double upperMhz, std::int64_t now)
    {
        startMhz = lowerMhz;
        endMhz = upperMhz;
        stepMhz = (upperMhz - lowerMhz) / kFftSearchEntries;
        for (int k = 0; k < kFftSearchEntries; ++k) {
            table[static_cast<std::size_t>(k)] = FftSearchEntry{k * stepMhz, kClearedLevel, now};
        }
        cursorMhz = lowerMhz;
    }
};

// Where the timer polls stand in their cycles.
struct PollCycles
{
    int vfoCycle = 0;
    int rapixCycle = 0;
    int sdStatusCounter = 0;
    int sameChannelCounter = 0;
    double lastLoggedHitMhz = 0.0;
    bool hitLogged = false;
    std::uint8_t levelPollToggle = 0; // tone queries run when it is even
};

// The SD card as last seen.
struct SdCardState
{
    std::string statusText;
    int playState = 0;
    bool listStale = true;
    std::string infoText;
    std::vector<std::pair<std::string, std::string>> files; // (file name, information)
};

// Everything known about the receiver. The receiver object keeps it up to date; the rest of the
// program reads it and changes it only through the receiver object's commands.
struct RigState
{
    LinkState link;
    BandSide mainBand = BandSide::MainDefaults();
    BandSide hfBand;
    ReceiverStatus status;
    LevelReading level;
    ReceiverSettings settings;
    BankFlags banks;
    SavedRows saved;
    BandScopeState bandScope;
    SweepState sweep;
    RapixState rapix;
    FftSearchState fftSearch;
    PollCycles polls;
    SdCardState sd;

    // The record of the main side (true) or the HF side.
    BandSide& Side(bool main) { return main ? mainBand : hfBand; }
    const BandSide& Side(bool main) const { return main ? mainBand : hfBand; }
    // The side chosen with the dual-band side selection (status.mainSideSelected).
    BandSide& SelectedSide() { return Side(status.mainSideSelected); }
    const BandSide& SelectedSide() const { return Side(status.mainSideSelected); }
    // The band in use: the HF side only in dual-band operation.
    BandSide& ActiveSide() { return Side(!status.dualBand || status.mainSideSelected); }
    const BandSide& ActiveSide() const { return Side(!status.dualBand || status.mainSideSelected); }
};
