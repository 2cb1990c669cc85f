#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

#include <string>

#include "controllers/RunMode.h"
#include "panes/PaneContext.h"
#include "panes/PanelLayout.h"
#include "panes/PanelPicture.h"

class DataTable;
class PanelMemoryInfo;
class QPainter;
class RigCore;

// Everything one paint of a frequency panel shows.
struct MainPanelScene
{
    const PanelSide* side = &PanelSide::kMain;
    const RigCore* rig = nullptr;
    const PanelLayout* layout = nullptr;
    const PanelMemoryInfo* info = nullptr;
    const DataTable* searchPass = nullptr;
    std::string entryText;
    int hoverField = 0;
    int runMode = RUN_OFF;
    bool autoRecArmed = false;
    double shownMhz = 0.0; // the frequency line: an estimate while a search or scan runs
};

// Draws a frequency panel, main or HF: black, the fields of the layout, texts opaque with their
// top-left corner at the field's origin.
class MainPanelRenderer
{
public:
    // Text colours; the background is always black.
    static inline const QColor kBright{250, 250, 250};
    static inline const QColor kInactiveFrequency{80, 80, 80};
    static inline const QColor kDim{55, 55, 55};
    static inline const QColor kRed{255, 0, 0};
    static inline const QColor kGreen{0, 255, 0};
    static inline const QColor kLightBlue{200, 200, 255};
    static inline const QColor kLabelGrey{160, 160, 140};
    static inline const QColor kOrange{249, 139, 25};

    // The Arial-metric face whose cell height (ascent + descent) is the given height at most.
    static QFont Font(int cellHeight);
    static TextExtent Measure(int cellHeight, const std::string& text);
    static PanelLayout::Measure Measurer() { return &MainPanelRenderer::Measure; }

    // The panel's symbols: the step symbol (46 x 46), the small offset mark (27 x 28) and the
    // sizing grip (20 x 20).
    static const QImage& StepSymbol();
    static const QImage& OffsetMark();
    static const QImage& Grip();
    static const QImage& SymbolImage(PanelPicture::Symbol symbol);

    // What the panel shows, as a list; Paint turns it into pixels, the same for equal pictures.
    static PanelPicture Compose(const QSize& size, const MainPanelScene& scene);
    // The block of list information below the controls.
    static void ComposeMemoryInfo(PanelPicture& picture, int clientWidth,
                                  const MainPanelScene& scene);
    static void Paint(QPainter& painter, const PanelPicture& picture);
    // The main panel's red flags and tone squelch marks.
    static void ComposeMainFlags(PanelPicture& picture, const MainPanelScene& scene);

    // Draws text opaque (black behind it) with its top-left corner at (x, y); returns its width.
    static int TextOut(QPainter& painter, int fontHeight, int x, int y, const QString& text,
                       const QColor& color);
    static int TextOut(QPainter& painter, int fontHeight, int x, int y, const std::string& text,
                       const QColor& color)
    {
        return TextOut(painter, fontHeight, x, y, QString::fromStdString(text), color);
    }

    // The texts of the fields, as drawn.
    static std::string FrequencyText(const RigCore& rig, double shownMhz);
    // The HF panel's frequency line: two integer digits.
    static std::string HfFrequencyText(const RigCore& rig);
    static std::string BusyText(const RigCore& rig);
    static std::string StateText(const RigCore& rig, int runMode);
    static std::string ModeName(const RigCore& rig, int code);
    static std::string AttenuatorName(const RigCore& rig, int setting);
    static std::string AntennaName(const RigCore& rig, int antenna);
};
