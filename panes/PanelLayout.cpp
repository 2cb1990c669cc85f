/*
 * Works out where each numbered field of a frequency panel lies, for drawing and for mouse hits.
 * InitDesign sets the design rectangles for one panel side and has to run before Resize, which
 * would otherwise scale the constructor's placeholders. Resize starts from designRects, not from
 * its own last result, so rounding does not build up, then fits several text fields to measured
 * text. HitTest reads the resulting fieldRects.
 */
#include "panes/PanelLayout.h"

#include <algorithm>

namespace {

// Digit cells at design size: frequency digits 15 pixels wide, step digits 10, with room for
// the decimal point after the fourth and third digit.
constexpr int kFreqDigitWidth = 15;
constexpr int kFreqPointGap = 7;
constexpr int kFreqDigitHeight = 30;
constexpr int kStepDigitWidth = 10;
constexpr int kStepPointGap = 5;

constexpr const char* kFrequencyPattern = "0000.000000";
constexpr const char* kStepPattern = "STEP:000.000";
constexpr const char* kWidestAttenuator = "RF Amp:OFF Att:-20dB(Auto)";
constexpr int kStepTextMargin = 3; // between the step text's "k" and the panel's right edge

// Left equals right, so Contains is false for every point and the field cannot be hit.
PanelRect Point(int x, int y)
{
    return PanelRect{x, y, x, y};
}

// For values of zero or more this rounds to the nearest pixel: 15 * 1.5 = 22.5 gives 23.
int Scaled(int v, double factor)
{
    return static_cast<int>(v * factor + 0.5);
}

} // namespace

// Placeholder squares with a non-zero size, so the scale factors can be computed even before
// InitDesign has run.
PanelLayout::PanelLayout()
{
    designRects.fill(PanelRect{0, 0, 100, 100});
    fieldRects = designRects;
}

// Keeps the address of side for later resizes, so the PanelSide has to outlive the layout.
void PanelLayout::InitDesign(int clientWidth, int clientHeight, const PanelSide& side)
{
    side_ = &side;
    std::array<PanelRect, kPanelFieldCount> r;
    r[FIELD_CLIENT] = PanelRect{0, 0, clientWidth, clientHeight};
    r[FIELD_FREQUENCY] = Point(side.frequencyX, 15);
    r[FIELD_ENTRY] = PanelRect{side.entryLeft, 45, 110, 25};
    r[FIELD_SQUELCH] = PanelRect{80, 85, 120, 105};
    r[FIELD_STEP_LABEL] = PanelRect{305, 65, 355, 85};
    r[FIELD_AF] = PanelRect{5, 85, 35, 105};
    r[FIELD_ATTENUATOR] = PanelRect{185, 85, 415, 105};
    r[FIELD_STEP_SYMBOL] = PanelRect{350, 15, 396, 61};
    for (int k = 0; k <= FIELD_FREQ_DIGIT_LAST - FIELD_FREQ_DIGIT_FIRST; ++k) {
        // From the fifth digit on, cells shift right to clear the decimal point: with the origin
        // at 113, digit 3 starts at 158 and digit 4 at 113 + 60 + 7 = 180.
        const int left =
            r[FIELD_FREQUENCY].left + kFreqDigitWidth * k + (k >= 4 ? kFreqPointGap : 0);
        const int top = r[FIELD_FREQUENCY].top;
        r[FIELD_FREQ_DIGIT_FIRST + k] =
            PanelRect{left, top, left + kFreqDigitWidth, top + kFreqDigitHeight};
    }
    r[FIELD_AF_DIGITS] = PanelRect{30, 85, 75, 105};
    r[FIELD_SQUELCH_DIGITS] = PanelRect{118, 85, 163, 105};
    r[FIELD_UNUSED] = Point(110, 20);
    r[FIELD_MODE] = PanelRect{5, 65, 60, 85};
    r[FIELD_IF_BAND] = PanelRect{185, 65, 260, 85};
    r[FIELD_IF_BAND_HIT] = r[FIELD_IF_BAND];
    r[FIELD_OFFSET_MARK] = PanelRect{400, 22, 426, side.offsetMarkBottom};
    for (int k = 0; k <= FIELD_STEP_DIGIT_LAST - FIELD_STEP_DIGIT_FIRST; ++k) {
        const PanelRect& label = r[FIELD_STEP_LABEL];
        const int left = label.right + kStepDigitWidth * k + (k >= 3 ? kStepPointGap : 0);
        r[FIELD_STEP_DIGIT_FIRST + k] =
            PanelRect{left, label.top, left + kStepDigitWidth, label.bottom};
    }
    r[FIELD_MEMORY_BLOCK] = Point(5, 105);
    r[FIELD_STATE_COLUMN] = Point(5, 5);
    r[FIELD_ANTENNA] = Point(75, 0);
    r[FIELD_IF_SHIFT] = Point(150, 0);
    r[FIELD_VOICE_SQUELCH] = Point(215, 0);
    r[FIELD_REC] = Point(348, 0);
    r[FIELD_PRIO] = Point(382, 0);
    r[FIELD_ADJ] = Point(202, 45);
    r[FIELD_SD_STATUS] = Point(319, 45);
    r[FIELD_TONE] = Point(237, 45);
    r[FIELD_DCS] = Point(283, 45);
    r[FIELD_GRIP] =
        PanelRect{clientWidth - kGripSize, clientHeight - kGripSize, clientWidth, clientHeight};
    designRects = r;
    fieldRects = r;
    // Changes fieldRects only, so the result is copied back to give the design set the same empty
    // cells.
    EmptyMissingDigits();
    designRects = fieldRects;
    fontHeights = kTemplateHeights;
    scaleX = 1.0;
    scaleY = 1.0;
}

void PanelLayout::EmptyMissingDigits()
{
    // The HF frequency has two integer digits: no thousands or hundreds of MHz to draw or hit.
    if (!side_->thousandsDigits) {
        fieldRects[FIELD_FREQ_DIGIT_FIRST] = PanelRect{};
        fieldRects[FIELD_FREQ_DIGIT_FIRST + 1] = PanelRect{};
    }
}

void PanelLayout::Resize(int clientWidth, int clientHeight, const Measure& measure)
{
    const PanelRect& design = designRects[FIELD_CLIENT];
    if (clientWidth <= 0 || clientHeight <= 0 || design.Width() <= 0 || design.Height() <= 0) {
        return;
    }
    scaleX = static_cast<double>(clientWidth) / design.Width();
    scaleY = static_cast<double>(clientHeight) / design.Height();
    for (int f = 0; f < kPanelFieldCount; ++f) {
        const PanelRect& d = designRects[f];
        fieldRects[f] = PanelRect{Scaled(d.left, scaleX), Scaled(d.top, scaleY),
                                  Scaled(d.right, scaleX), Scaled(d.bottom, scaleY)};
    }
    fieldRects[FIELD_CLIENT] = PanelRect{0, 0, clientWidth, clientHeight};
    // The grip keeps its fixed size at any scale, so its scaled rectangle is replaced.
    fieldRects[FIELD_GRIP] =
        PanelRect{clientWidth - kGripSize, clientHeight - kGripSize, clientWidth, clientHeight};

    // A font never shrinks to nothing, however small the window.
    const double s = std::min(scaleX, scaleY);
    // The smaller factor decides, so text grows no faster than the tighter direction: at 2.0 by
    // 1.5 the 30 pixel font becomes 45, and 15 becomes 22 because the cast cuts off the fraction.
    for (int i = 0; i < kPanelFontCount; ++i) {
        fontHeights[i] = std::max(1, static_cast<int>(kTemplateHeights[i] * s));
    }
    const int f0 = fontHeights[0];
    const int f1 = fontHeights[1];

    // Digit cells span from the extent before the digit to the extent including it; the
    // decimal point belongs to no cell.
    const auto cells = [&](int fontHeight, const std::string& pattern, std::size_t firstChar,
                           int firstField, int lastField, const PanelRect& origin) {
        // Whole prefixes are measured instead of single characters, so the cells follow the text
        // as drawn in one piece. In the frequency pattern the fifth digit finds the point at
        // position 4, moves to 5 and spans from the width of "0000." to that of "0000.0".
        std::size_t pos = firstChar;
        for (int field = firstField; field <= lastField; ++field, ++pos) {
            if (pattern[pos] == '.') {
                ++pos;
            }
            const TextExtent before = measure(fontHeight, pattern.substr(0, pos));
            const TextExtent with = measure(fontHeight, pattern.substr(0, pos + 1));
            fieldRects[field] = PanelRect{origin.left + before.width, origin.top,
                                          origin.left + with.width, origin.top + with.height};
        }
    };
    // The step text runs right of its label up to its "k"; in a face wider than the design's
    // the label moves left so the "k" stays inside the panel.
    PanelRect& step = fieldRects[FIELD_STEP_LABEL];
    const int stepEnd = step.left + measure(f0, std::string(kStepPattern) + "k").width;
    const int overflow = stepEnd - (clientWidth - kStepTextMargin);
    if (overflow > 0) {
        // This has to come before the step digit cells, which start from the label's left edge.
        // With the label at 305, a text 130 wide and a client 432 wide, the end is 435, the limit
        // 429, and the label moves to 299. It stops at the left edge.
        step.left = std::max(0, step.left - overflow);
    }
    cells(f1, kFrequencyPattern, 0, FIELD_FREQ_DIGIT_FIRST, FIELD_FREQ_DIGIT_LAST,
          fieldRects[FIELD_FREQUENCY]);
    cells(f0, kStepPattern, 5, FIELD_STEP_DIGIT_FIRST, FIELD_STEP_DIGIT_LAST,
          fieldRects[FIELD_STEP_LABEL]);
    // The cells call above has just given the two leading digits real rectangles again.
    EmptyMissingDigits();

    const std::pair<int, const char*> labels[] = {
        {FIELD_AF, "AF:"},
        {FIELD_MODE, "MODE"},
        {FIELD_IF_BAND_HIT, "IF BAND"},
        {FIELD_IF_BAND, "IF BAND"},
        {FIELD_STEP_LABEL, side_->stepLabel},
        {FIELD_ATTENUATOR, kWidestAttenuator},
    };
    // Left and top keep their scaled or shifted position; only the size comes from the text, so a
    // hit area matches its label.
    for (const auto& [field, text] : labels) {
        PanelRect& r = fieldRects[field];
        const TextExtent e = measure(f0, text);
        r.right = r.left + e.width;
        r.bottom = r.top + e.height;
    }

    const auto digitsAfter = [&](int field, int labelField, const char* label,
                                 const char* withDigits) {
        // The digits' cell is what three digits add to the label: widths of 30 and 60 with the
        // label at 10 give 40 to 70.
        const PanelRect& base = fieldRects[labelField];
        const TextExtent l = measure(f0, label);
        const TextExtent d = measure(f0, withDigits);
        fieldRects[field] =
            PanelRect{base.left + l.width, base.top, base.left + d.width, base.top + d.height};
    };
    digitsAfter(FIELD_AF_DIGITS, FIELD_AF, "AF:", "AF:000");
    digitsAfter(FIELD_SQUELCH_DIGITS, FIELD_SQUELCH, "SQL:", "SQL:000");
}

int PanelLayout::HitTest(int x, int y) const
{
    // Where rectangles overlap, the lowest field number wins. Both IF band fields share one
    // rectangle, so the hit field, 20, is found before 23. The 0 for a miss is also FIELD_CLIENT's
    // number, which this search leaves out.
    for (int field = FIELD_ATTENUATOR; field <= FIELD_STEP_DIGIT_LAST; ++field) {
        if (fieldRects[field].Contains(x, y)) {
            return field;
        }
    }
    return 0;
}
