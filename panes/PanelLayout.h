#pragma once

#include <array>
#include <functional>
#include <string>

#include "panes/PanelSide.h"

// The numbered drawing and hit rectangles of the frequency panels.
enum PanelField : int
{
    FIELD_CLIENT = 0,
    FIELD_FREQUENCY = 1, // origin of the frequency text
    FIELD_ENTRY = 2,     // origin of the typed entry
    FIELD_SQUELCH = 3,
    FIELD_STEP_LABEL = 4,
    FIELD_AF = 5,
    FIELD_ATTENUATOR = 6,
    FIELD_STEP_SYMBOL = 7,
    FIELD_FREQ_DIGIT_FIRST = 8, // thousands of MHz
    FIELD_FREQ_DIGIT_LAST = 17, // 1 Hz
    FIELD_AF_DIGITS = 18,
    FIELD_SQUELCH_DIGITS = 19,
    FIELD_IF_BAND_HIT = 20,
    FIELD_UNUSED = 21,
    FIELD_MODE = 22,
    FIELD_IF_BAND = 23,
    FIELD_OFFSET_MARK = 24,
    FIELD_STEP_DIGIT_FIRST = 25, // 100 kHz
    FIELD_STEP_DIGIT_LAST = 30,  // 1 Hz
    FIELD_MEMORY_BLOCK = 31,
    FIELD_STATE_COLUMN = 32,
    FIELD_ANTENNA = 33,
    FIELD_IF_SHIFT = 34,
    FIELD_VOICE_SQUELCH = 35,
    FIELD_REC = 36,
    FIELD_PRIO = 37,
    FIELD_ADJ = 38,
    FIELD_SD_STATUS = 39,
    FIELD_TONE = 40,
    FIELD_DCS = 41,
    FIELD_GRIP = 42,
};

inline constexpr int kPanelFieldCount = 43;
inline constexpr int kPanelFontCount = 10;
inline constexpr int kGripSize = 20; // the sizing grip's square

// A rectangle as the panels keep it: right and bottom lie just outside. A point rectangle
// (left = right) marks only a text origin.
struct PanelRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    bool operator==(const PanelRect&) const = default;
};

struct TextExtent
{
    int width = 0;
    int height = 0;
};

// A frequency panel's field layout at its design size and after resizing, with the font heights
// fitted to the size. Text is measured through a function so the maths runs without a display.
class PanelLayout
{
public:
    // Extent of text drawn with the font of the given cell height.
    using Measure = std::function<TextExtent(int fontHeight, const std::string& text)>;

    static constexpr int kDesignWidth = 432;
    static constexpr int kDesignHeight = 224;
    static constexpr std::array<int, kPanelFontCount> kTemplateHeights = {20, 30, 15, 18, 10,
                                                                          20, 20, 20, 20, 20};

    PanelLayout();

    // The design layout of the panel of a band for a client area of the given size; both
    // rectangle sets take it.
    void InitDesign(int clientWidth, int clientHeight, const PanelSide& side = PanelSide::kMain);

    // Lays the fields out for a new client size. A zero-sized client (a minimised window) is
    // ignored: the last layout stays.
    void Resize(int clientWidth, int clientHeight, const Measure& measure);

    // The first of fields 6 to 30 whose current rectangle holds the point; 0 for none.
    int HitTest(int x, int y) const;

    const PanelRect& Field(int field) const { return fieldRects[static_cast<std::size_t>(field)]; }
    int FontHeight(int font) const { return fontHeights[static_cast<std::size_t>(font)]; }

    std::array<PanelRect, kPanelFieldCount> designRects;
    std::array<PanelRect, kPanelFieldCount> fieldRects;
    std::array<int, kPanelFontCount> fontHeights = kTemplateHeights;
    double scaleX = 1.0;
    double scaleY = 1.0;

private:
    void EmptyMissingDigits();

    const PanelSide* side_ = &PanelSide::kMain;
};
