#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One VFO's tuning, as the status reply reports it.
struct SimVfo
{
    std::int64_t frequencyHz = 145000000;
    std::string step = "009.000"; // kHz, seven characters; "000.000" stands for 1000 kHz
    int mode = 24;                // ModeCode
    bool autoMode = false;
    int attenuator = 1;         // the "AT" field: 0-4, or 10-13 for the automatic settings
    std::string antenna = "11"; // the "AN" field: "0n" antenna program n, "1n" antenna n
};

// A carrier the stand-in "hears": it shows in the band scope and opens the squelch when tuned.
struct SimSignal
{
    std::int64_t frequencyHz = 0;
    int level = 0; // the band scope's scale: 0-110 shows, 110 at the top
};

// What the status, level and band scope replies report. Tuning commands change it; tests preset
// it. VFOs 'A' to 'D' are the main band's, 'E' the HF band's.
struct SimStatus
{
    static constexpr int kBandScopeBins = 160;

    int operatingState = 1; // OperatingState: the form of the "RX" reply
    char vfo = 'A';         // the VFO in use
    char mainVfo = 'A';     // the main band's VFO (the band scope is centred on it)
    std::array<SimVfo, 5> vfos = DefaultVfos();
    bool adjust = false;           // the "+" of the status reply
    bool adjustAfterReply = false; // the "+" follows the reply instead of standing in it

    // Positions the status reply reports outside VFO state.
    int memoryBank = 0;
    int memoryChannel = 0;
    int searchBank = 0;
    int scanBank = 0;
    int rapixBank = 0;

    // Level reply, in the receiver's sense (smaller is stronger). Without a fixed level, a signal
    // within half a step of the frequency in use gives kTunedLevelBase less its band scope level
    // and an open squelch ("Q"); otherwise kUntunedLevel.
    static constexpr int kUntunedLevel = 120;
    static constexpr int kTunedLevelBase = 160;
    std::optional<int> level;
    std::string levelLetters; // at most two of "PVDAEQR"; only with a fixed level
    int findCounter = 0;      // RAPIX find counter 0-7

    // Band scope. Without fixed bins, the frame shows the carriers over a quiet floor.
    double spanMhz = 1.0;
    std::optional<std::array<int, kBandScopeBins>>
        bandScopeBins; // levels; the byte sent is level + 0x20
    std::vector<SimSignal> carriers = DefaultSignals();
    int noiseFloor = 18;
    unsigned frameCount = 0;

    SimVfo& Vfo(char letter) { return vfos[static_cast<std::size_t>(VfoIndex(letter))]; }
    const SimVfo& Vfo(char letter) const
    {
        return vfos[static_cast<std::size_t>(VfoIndex(letter))];
    }
    SimVfo& Current() { return Vfo(vfo); }
    const SimVfo& Current() const { return Vfo(vfo); }
    SimVfo& Main() { return Vfo(mainVfo); }
    const SimVfo& Main() const { return Vfo(mainVfo); }

    static int VfoIndex(char letter) { return letter >= 'A' && letter <= 'E' ? letter - 'A' : 0; }

private:
    static std::array<SimVfo, 5> DefaultVfos()
    {
        std::array<SimVfo, 5> v{};
        v[4].frequencyHz = 7050000; // the HF VFO
        v[4].step = "001.000";
        v[4].mode = 5;
        return v;
    }
    static std::vector<SimSignal> DefaultSignals()
    {
        // Levels a real band shows: within the band scope's range (the peak list reads 110 less
        // the level in dB), well above the floor.
        return {{144800000, 75}, {145125000, 95}, {145500000, 60}, {433920000, 85}};
    }
};
