#pragma once

#include <QPoint>
#include <QRgb>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "panes/PanelLayout.h"

// What the band scope area shows.
enum class BandScopeLayout
{
    Black,     // a state without a display
    NoConnect, // "No Connect"
    BandScope, // trace, grid, labels, peaks
    Waterfall, // waterfall rows with their colour scale
    NoData,    // "No FFT Data" while searching or scanning
    Sweep,     // the levels of the FFT search table
};

// One paint of the band scope area as the list of what it draws, in drawing order, on a black
// area of the given size. Texts are kept in place and the trace keeps its room, so composing
// into a picture that was used before allocates nothing.
class BandScopePicture
{
public:
    static constexpr int kTraceCapacity = 641; // the start and one point per band scope point
    static constexpr std::size_t kTextCapacity = 80;

    enum class Kind
    {
        Text,      // opaque text, top-left at (x1, y1)
        Line,      // from (x1, y1) to (x2, y2), pen of penWidth
        Frame,     // one-pixel border inside {x1, y1, x2, y2} (right and bottom outside)
        Trace,     // the polyline of Trace()
        Grid,      // the cached grid and centre line for the width x2 and baseline y2
        Waterfall, // the waterfall's rows, x2 columns wide and y2 high
        ColourBar, // the cached colour scale at (x1, y1), x2 wide and y2 high; penWidth holds
                   // the colour setting
    };

    struct Item
    {
        Kind kind = Kind::Text;
        int x1 = 0;
        int y1 = 0;
        int x2 = 0;
        int y2 = 0;
        int penWidth = 1;
        QRgb colour = 0;
        std::array<char, kTextCapacity> text{};

        bool operator==(const Item&) const = default;
        std::string Text() const { return text.data(); }
    };

    // Empties the picture for a new paint, keeping what it allocated.
    void Reset(BandScopeLayout layout, int width, int height);

    template <class... Args>
    void AddText(int x, int y, QRgb colour, const char* format, Args... args)
    {
        Item& item = Push(Kind::Text, x, y, x, y, colour);
        std::snprintf(item.text.data(), item.text.size(), format, args...);
    }
    void AddLine(int x1, int y1, int x2, int y2, QRgb colour, int penWidth = 1);
    void AddFrame(const PanelRect& rect, QRgb colour);
    void AddGrid(int width, int baseline);
    void AddWaterfall(int width, int height);
    void AddColourBar(int x, int y, int width, int height, int colourSetting);
    // The trace: its start, then one point per call.
    void BeginTrace(int x, int y, QRgb colour);
    void AddTracePoint(int x, int y);

    BandScopeLayout Layout() const { return layout_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<Item>& Items() const { return items_; }
    const QPoint* TracePoints() const { return trace_.data(); }
    int TraceCount() const { return traceCount_; }

    bool operator==(const BandScopePicture& other) const;

private:
    Item& Push(Kind kind, int x1, int y1, int x2, int y2, QRgb colour);

    BandScopeLayout layout_ = BandScopeLayout::Black;
    int width_ = 0;
    int height_ = 0;
    std::vector<Item> items_;
    std::vector<QPoint> trace_; // its capacity kept from paint to paint; moved, not copied
    int traceCount_ = 0;
};
