#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QStringList>

#include <functional>

#include "panes/SMeterPicture.h"

class QFontMetrics;
class QPainter;

// Draws the S-meter: the face, the scale in the picture's unit, the needle, the hub and the
// readout strip.
class SMeterRenderer
{
public:
    static inline const QColor kScaleText{20, 20, 20};
    static inline const QColor kNeedle{200, 5, 5};
    static inline const QColor kReadoutText{200, 200, 200};
    static constexpr int kReadoutCell = 35;
    static constexpr int kScaleCell = 12;
    static constexpr int kNeedleWidth = 3;
    // The least room between the readout's level and its unit, so the two never read as one.
    static constexpr int kReadoutGap = 4;

    // The white face with its arcs, the word SIGNAL and the half disc, 172 x 115.
    static const QImage& Face();
    // The largest font of the families whose cell height (ascent + descent) fits, and that
    // fits (when given) accepts.
    static QFont FitFont(const QStringList& families, int cellHeight,
                         const std::function<bool(const QFontMetrics&)>& fits = {});
    // The faces the readout asks for, in order; the font system falls back to another where
    // none is installed.
    static const QStringList& ReadoutFamilies();
    // The readout's font for these families: the largest whose cell fits the strip and in
    // which every level the receiver can report, in either unit, ends kReadoutGap before the
    // unit, and the widest unit within the meter, whichever face the font system picks.
    static QFont ReadoutFontOf(const QStringList& families);
    static const QFont& ReadoutFont();
    static const QFont& ScaleFont();

    static void Paint(QPainter& painter, const SMeterPicture& picture);
};
