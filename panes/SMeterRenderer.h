#pragma once

#include <QColor>
#include <QFont>
#include <QImage>

#include "panes/SMeterPicture.h"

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

    // The white face with its arcs, the word SIGNAL and the half disc, 172 x 115.
    static const QImage& Face();
    // The largest font of the families whose cell height (ascent + descent) fits.
    static QFont FitFont(const QStringList& families, int cellHeight);
    static const QFont& ReadoutFont();
    static const QFont& ScaleFont();

    static void Paint(QPainter& painter, const SMeterPicture& picture);
};
