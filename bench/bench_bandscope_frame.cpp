// The band scope path of one poll tick: the bytes of one "FD" reply through resampling, the
// calculation mode, the rings, the peak finder and the ordering of the peaks.
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "receiver/RigCore.h"
#include "receiver/RigStatePreset.h"

namespace {

constexpr int kFrames = 8;

// Frames of a busy band: a wandering floor, a few carriers, some above the display's scale.
std::array<std::string, kFrames> MakeFrames()
{
    std::array<std::string, kFrames> frames;
    unsigned seed = 12345;
    for (std::string& data : frames) {
        data.clear();
        for (int i = 0; i < kBandScopeBins; ++i) {
            seed = seed * 1103515245u + 12345u;
            int level = 15 + static_cast<int>((seed >> 16) % 12);
            if (i % 23 == 5) {
                level = 90 + static_cast<int>((seed >> 8) % 130); // bytes up to 0xFF
            }
            data.push_back(static_cast<char>(level + 0x20));
        }
        data += " \r\n";
    }
    return frames;
}

void BM_BandScopeFrame(benchmark::State& state)
{
    const std::array<std::string, kFrames> frames = MakeFrames();
    RigCore rig;
    RigStatePreset::Of(rig).bandScope.calcMode = static_cast<int>(state.range(0));
    RigStatePreset::Of(rig).bandScope.spanText = "0001.000000";
    RigStatePreset::Of(rig).bandScope.peakThreshold = 20;
    std::size_t n = 0;
    for (auto _ : state) {
        rig.BandScope().ProcessFrame(frames[n++ % kFrames]);
        benchmark::DoNotOptimize(rig.State().bandScope.peakPixels.data());
        benchmark::ClobberMemory();
    }
    state.SetLabel(rig.State().bandScope.calcMode == 1   ? "MAX hold"
                   : rig.State().bandScope.calcMode == 2 ? "average"
                                                         : "plain");
}

} // namespace

BENCHMARK(BM_BandScopeFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
