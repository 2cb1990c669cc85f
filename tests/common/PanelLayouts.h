#pragma once

#include <string>

#include "panes/PanelLayout.h"
#include "panes/PanelSide.h"

// A fixed face: every character is half the font height wide, lines are the font height.
inline TextExtent FixedMeasure(int fontHeight, const std::string& text)
{
    return TextExtent{static_cast<int>(text.size()) * fontHeight / 2, fontHeight};
}

inline constexpr int kTensOfMhz = FIELD_FREQ_DIGIT_FIRST + 2; // where the HF frequency starts

// The HF panel's layout at its design size.
inline PanelLayout HfDesign()
{
    PanelLayout layout;
    layout.InitDesign(PanelLayout::kDesignWidth, PanelLayout::kDesignHeight, PanelSide::kHf);
    return layout;
}
