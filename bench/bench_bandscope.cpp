// One paint of the whole band scope area at 640 x 300 (the upper half of a 640 x 600 view): the
// trace with its grid, labels and peaks, and the waterfall with one new line. The poll comes
// every 100 ms; the waterfall paints at most every 20 ms and then mostly only its new rows, so a
// whole paint should stay far below 1 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <atomic>
#include <cstdlib>
#include <new>

#include "panes/BandScopeDisplay.h"
#include "receiver/RigCore.h"
#include "receiver/RigStatePreset.h"
#include "tests/common/BandScopeAt145.h"
#include "tests/common/FakePaneContext.h"

namespace {

std::atomic<long> allocations{0};

} // namespace

// Every allocation of the process is counted, so the paint's own can be reported.
void* operator new(std::size_t size)
{
    ++allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace {

QApplication& App()
{
    static int argc = 1;
    static char name[] = "bench_bandscope";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return *app;
}

// A receiver in VFO with a busy band.
void ShowBusyBand(RigCore& rig)
{
    RigState& state = RigStatePreset::Of(rig);
    state.link.connected = true;
    state.status.operatingState = STATE_VFO;
    ShowBandScopeAt145Mhz(rig);
    state.mainBand.stepText = "012.500";
    unsigned seed = 12345;
    for (int& level : state.bandScope.processedFrame) {
        seed = seed * 1103515245u + 12345u;
        level = 15 + static_cast<int>((seed >> 16) % 12);
    }
    state.bandScope.peakList = {100, 250, 400, 550};
    state.bandScope.peakPixels.fill(-1);
    for (std::size_t k = 0; k < state.bandScope.peakList.size(); ++k) {
        const int p = state.bandScope.peakList[k];
        state.bandScope.processedFrame[static_cast<std::size_t>(p)] =
            150 - 20 * static_cast<int>(k);
        state.bandScope.peakPixels[k] = p;
    }
    state.bandScope.peakPixels[state.bandScope.peakList.size()] = 0;
    state.bandScope.peakThreshold = 30;
}

// What a whole paint does: the area starts black and is drawn.
void PaintFrames(benchmark::State& state, bool waterfall)
{
    App();
    RigCore rig;
    ShowBusyBand(rig);
    FakePaneContext context(rig, nullptr);
    context.state.waterfallShown = waterfall ? 1 : 0;
    BandScopeDisplay display;
    display.SetContext(&context);
    display.SetViewSize(640, 600);
    QImage buffer(640, 300, QImage::Format_RGB32);
    // The painter is the widget's, begun by Qt for each paint event; what is counted is the
    // area's own drawing on black.
    QPainter painter(&buffer);
    const auto paint = [&] {
        painter.fillRect(buffer.rect(), Qt::black);
        display.Draw(painter, buffer.size());
    };
    paint(); // the grid and the colour scale are drawn once, then copied
    const int height = display.Geometry().AreaHeight();
    long before = allocations;
    for (auto _ : state) {
        // A new waterfall line per paint, as at the waterfall's fastest.
        context.state.waterfallLine = (context.state.waterfallLine + 1) % height;
        paint();
        benchmark::DoNotOptimize(buffer.constBits());
    }
    state.counters["allocs/paint"] = benchmark::Counter(static_cast<double>(allocations - before),
                                                        benchmark::Counter::kAvgIterations);
    state.SetLabel(waterfall ? "waterfall, one new line" : "trace, grid, labels, 4 peaks");
}

void BM_BandScopeTrace(benchmark::State& state)
{
    PaintFrames(state, false);
}

void BM_BandScopeWaterfall(benchmark::State& state)
{
    PaintFrames(state, true);
}

} // namespace

BENCHMARK(BM_BandScopeTrace)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BandScopeWaterfall)->Unit(benchmark::kMicrosecond);
