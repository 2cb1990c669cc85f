/*
 * Draws a frequency panel in two stages. Compose reads the receiver state, layout, side and input
 * state from the scene and records texts, symbols and edges in a PanelPicture; Paint then carries
 * out those items in order on a black ground. Because a picture is plain data, the panel can
 * compare a new one with what its back buffer shows before painting. Order matters, since each
 * text blacks out its own box and so covers whatever was drawn there earlier. Measuring and
 * drawing share one font cache, so text takes the space the layout was told.
 */
#include "panes/MainPanelRenderer.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <utility>

#include "controllers/RunMode.h"
#include "data/DataTable.h"
#include "data/ListColumns.h"
#include "data/ui/ByteText.h"
#include "panes/PanelMemoryInfo.h"
#include "platform/text/NumberText.h"
#include "receiver/BandSide.h"
#include "receiver/RigCore.h"

namespace {

constexpr int kDesignWidth = PanelLayout::kDesignWidth;
// Columns a memory row must have before ComposeMemoryInfo draws the block.
constexpr int kMemoryRowColumns = 17;

// The panel's fonts by their role.
constexpr int F0 = 0; // state column, controls, entry
constexpr int F1 = 1; // frequency
constexpr int F2 = 2; // flags along the top
constexpr int F3 = 3; // memory block

// Output beyond 127 characters is cut, still terminated. The arguments pass through to a C
// variadic call, so their types must match the format; a std::string needs c_str().
template <class... Args> std::string Format(const char* format, Args... args)
{
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, format, args...);
    return buffer;
}

// Longer text is returned whole, never cut: at width 4, "FM" gains two blanks and a five-letter
// name stays as it is.
std::string PadRight(const std::string& text, std::size_t width)
{
    return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

// Positions of the memory block's columns scale with the client width.
int BlockX(int clientWidth, int designX)
{
    // Working in double avoids integer truncation, and adding 0.5 rounds to the nearest pixel for
    // positive values. At the design width the result is designX itself; at twice that width 320
    // becomes 640.
    return static_cast<int>(static_cast<double>(clientWidth) * designX / kDesignWidth + 0.5);
}

QImage NewSymbol(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // A new QImage has undefined pixels. The format has no transparency, so a symbol covers its
    // whole rectangle with black.
    image.fill(Qt::black);
    return image;
}

// A blue circle made of two arrows chasing each other.
QImage MakeCircleOfArrows(int width, int height)
{
    QImage image = NewSymbol(width, height);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor blue(40, 110, 240);
    const double cx = width / 2.0;
    const double cy = height / 2.0;
    // Radius and head together take half the smaller side (0.34 + 0.1 * 1.6 = 0.5), so the heads
    // just reach the edge. For 46 pixels the radius is 15.64, the pen 4.6 and the head 7.36. The
    // pen's minimum of 2 applies below 20 pixels, where this balance no longer holds.
    const double radius = std::min(width, height) * 0.34;
    const double penWidth = std::max(2.0, std::min(width, height) * 0.1);
    const double head = penWidth * 1.6;
    const QRectF circle(cx - radius, cy - radius, 2 * radius, 2 * radius);
    const QPen arcPen(blue, penWidth, Qt::SolidLine, Qt::FlatCap);
    constexpr double kArcDegrees = 140.0;
    // The arcs run from 20 to 160 and from 200 to 340 degrees, which leaves two gaps of 40 degrees
    // for the heads.
    for (double start : {20.0, 200.0}) {
        p.setPen(arcPen);
        p.setBrush(Qt::NoBrush);
        // Qt takes arc angles in sixteenths of a degree, so 20 becomes 320 and 140 becomes 2240.
        p.drawArc(circle, static_cast<int>(start * 16), static_cast<int>(kArcDegrees * 16));
        // The head at the arc's end points along the way it turns (counter-clockwise).
        const double end = (start + kArcDegrees) * M_PI / 180.0;
        // Screen y grows downwards, hence the minus before the sine here and in both direction
        // vectors.
        const QPointF tip(cx + radius * std::cos(end), cy - radius * std::sin(end));
        const QPointF along(-std::sin(end), -std::cos(end));
        const QPointF outward(std::cos(end), -std::sin(end));
        QPolygonF triangle;
        // Despite its name, tip is the middle of the triangle's base; the point lies one head
        // length further along.
        triangle << tip + along * head << tip + outward * head << tip - outward * head;
        p.setPen(Qt::NoPen);
        p.setBrush(blue);
        p.drawPolygon(triangle);
    }
    return image;
}

// Grey diagonal stripes in the lower right, as a sizing grip.
QImage MakeGrip()
{
    QImage image = NewSymbol(kGripSize, kGripSize);
    QPainter p(&image);
    const QColor light(160, 160, 160);
    const QColor dark(96, 96, 96);
    for (int d = 4; d < kGripSize; d += 4) {
        p.setPen(light);
        // Each stripe joins the right edge to the bottom edge, d pixels from the corner. Its dark
        // companion lies one pixel nearer the corner, which gives the ridges their relief.
        p.drawLine(kGripSize - 1, kGripSize - d, kGripSize - d, kGripSize - 1);
        p.setPen(dark);
        p.drawLine(kGripSize - 1, kGripSize - d + 1, kGripSize - d + 1, kGripSize - 1);
    }
    return image;
}

double MainMhz(const RigCore& rig)
{
    return Mhz(rig.State().mainBand.frequencyText);
}

} // namespace

QFont MainPanelRenderer::Font(int cellHeight)
{
    // Finding a size can take many font measurements, so each cell height is searched once. The
    // map is shared by all callers and has no lock, so fonts must be asked for from one thread.
    static std::map<int, QFont> cache;
    const auto found = cache.find(cellHeight);
    if (found != cache.end()) {
        return found->second;
    }
    QFont font;
    // Arial, else a face with Arial's widths (the layout counts on them), else the desktop's
    // sans-serif face.
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Arimo"), QStringLiteral("Nimbus Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setWeight(QFont::Normal);
    // The largest pixel size whose cell height still fits, as a font of that height has.
    int best = 1;
    // Size 1 is the smallest tried and also the fallback, so a height of 0 or less still yields a
    // valid font. If 17 pixels measure 20 high and 18 measure 21, a cell height of 20 gets 17.
    for (int pixels = 1; pixels <= std::max(1, cellHeight) * 2; ++pixels) {
        font.setPixelSize(pixels);
        if (QFontMetrics(font).height() > cellHeight) {
            break;
        }
        best = pixels;
    }
    // The loop usually leaves the font at the first size that was too tall, so the best one has to
    // be set again.
    font.setPixelSize(best);
    cache.emplace(cellHeight, font);
    return font;
}

// Converts the bytes and picks the font just as Paint does; if the two differed, fields would no
// longer match the text drawn in them.
TextExtent MainPanelRenderer::Measure(int cellHeight, const std::string& text)
{
    const QFontMetrics metrics(Font(cellHeight));
    return TextExtent{metrics.horizontalAdvance(ByteText::Show(text)), metrics.height()};
}

// Built on first use and kept until the program ends, so the returned reference stays valid;
// OffsetMark and Grip work alike.
const QImage& MainPanelRenderer::StepSymbol()
{
    static const QImage image = MakeCircleOfArrows(46, 46);
    return image;
}

const QImage& MainPanelRenderer::OffsetMark()
{
    static const QImage image = MakeCircleOfArrows(27, 28);
    return image;
}

const QImage& MainPanelRenderer::Grip()
{
    static const QImage image = MakeGrip();
    return image;
}

// Here y is the top of the text cell, while Qt draws from the baseline, so the ascent is added.
// The black box is exactly as wide as the text, blanks included, so trailing blanks wipe out what
// stood there. Returns that width.
int MainPanelRenderer::TextOut(QPainter& painter, int fontHeight, int x, int y, const QString& text,
                               const QColor& color)
{
    const QFont font = Font(fontHeight);
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(text);
    painter.fillRect(x, y, width, metrics.height(), Qt::black);
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(x, y + metrics.ascent(), text);
    return width;
}

// A code outside the table gives an empty name; the test for negative values must come before the
// cast to an unsigned index.
std::string MainPanelRenderer::ModeName(const RigCore& rig, int code)
{
    return code >= 0 && code < kModeTableSize
               ? rig.Tables().modeTable[static_cast<std::size_t>(code)].name
               : std::string();
}

std::string MainPanelRenderer::AttenuatorName(const RigCore& rig, int setting)
{
    return setting >= 0 && setting < kAttenuatorCount
               ? rig.Tables().attenuatorNames[static_cast<std::size_t>(setting)]
               : std::string();
}

std::string MainPanelRenderer::AntennaName(const RigCore& rig, int antenna)
{
    // The table's keys have at least two digits, so antenna 1 is looked up as "01"; an unknown one
    // gives an empty name.
    const auto found = rig.Tables().antennaNameByCode.find(Format("%02d", antenna));
    return found != rig.Tables().antennaNameByCode.end() ? found->second : std::string();
}

// Takes the frequency from the caller because during a search or scan the panel shows an estimate
// that moves between polls. In the RAPIX state the bank replaces the frequency, so bank 3 reads
// "SEARCH 03".
std::string MainPanelRenderer::FrequencyText(const RigCore& rig, double shownMhz)
{
    if (rig.State().status.operatingState == STATE_RAPIX) {
        return Format("SEARCH %02d", rig.State().rapix.bank);
    }
    return NumberText::Frequency(shownMhz) + " MHz";
}

std::string MainPanelRenderer::HfFrequencyText(const RigCore& rig)
{
    return NumberText::Fixed(Mhz(rig.State().hfBand.frequencyText), 9, 6, true) + " MHz";
}

// The order of the tests is the precedence when several flags are set. The plain word is returned
// even when nothing is busy, as Compose shows that by colour.
std::string MainPanelRenderer::BusyText(const RigCore& rig)
{
    if (rig.State().level.p25Busy) {
        return "BUSY(P25)";
    }
    if (rig.State().level.voiceBusy) {
        return "BUSY(Voice)";
    }
    if (rig.State().level.codeBusy) {
        return "BUSY(Code)";
    }
    if (rig.State().level.p25eBusy) {
        return "BUSY(P25E)";
    }
    return "BUSY";
}

// The program's own run mode goes first; for any other mode the receiver's state name is used,
// empty if the state is outside the table. A VFO letter A gives "VFO-A".
std::string MainPanelRenderer::StateText(const RigCore& rig, int runMode)
{
    switch (runMode) {
    case RUN_LIST:
        return "L.SCAN";
    case RUN_VFO:
        return Format("VFO-%c", rig.State().status.vfoLetter);
    case RUN_SCAN:
        return "SCAN";
    case RUN_SSCAN:
        return "S.SCAN";
    case RUN_SEARCH:
        return "SEARCH";
    default:
        break;
    }
    const int state = rig.State().status.operatingState;
    return state >= 0 && state < kOperatingStateCount
               ? rig.Tables().operatingStateNames[static_cast<std::size_t>(state)]
               : std::string();
}

const QImage& MainPanelRenderer::SymbolImage(PanelPicture::Symbol symbol)
{
    switch (symbol) {
    case PanelPicture::Symbol::OffsetMark:
        return OffsetMark();
    case PanelPicture::Symbol::Grip:
        return Grip();
    // Step leaves the switch for the final return. With no default label, a compiler that checks
    // enum switches can report a symbol added later.
    case PanelPicture::Symbol::Step:
        break;
    }
    return StepSymbol();
}

void MainPanelRenderer::Paint(QPainter& painter, const PanelPicture& picture)
{
    // A picture without a valid size skips the clearing, and its items go on top of what the
    // painter already holds.
    if (picture.Size().isValid()) {
        painter.fillRect(QRect(QPoint(0, 0), picture.Size()), Qt::black);
    }
    for (const PanelPicture::Item& item : picture.Items()) {
        const PanelRect& r = item.rect;
        switch (item.kind) {
        case PanelPicture::Kind::Text:
            // Memos and database texts are cells: the lists' bytes, shown as the lists show them.
            TextOut(painter, item.fontHeight, r.left, r.top, ByteText::Show(item.text),
                    QColor::fromRgb(item.color));
            break;
        case PanelPicture::Kind::StretchedIcon:
            painter.drawImage(QRect(r.left, r.top, r.Width(), r.Height()),
                              SymbolImage(item.symbol));
            break;
        case PanelPicture::Kind::Icon:
            painter.drawImage(r.left, r.top, SymbolImage(item.symbol));
            break;
        case PanelPicture::Kind::RaisedEdge:
            // The right and bottom of a rectangle lie just outside it, hence the - 1: from 10 to
            // 20 the last pixel drawn is 19. The grey lines come second and so own the two corners
            // they share with the white ones.
            painter.setPen(QColor(255, 255, 255));
            painter.drawLine(r.left, r.top, r.right - 1, r.top);
            painter.drawLine(r.left, r.top, r.left, r.bottom - 1);
            painter.setPen(QColor(160, 160, 160));
            painter.drawLine(r.left, r.bottom - 1, r.right - 1, r.bottom - 1);
            painter.drawLine(r.right - 1, r.top, r.right - 1, r.bottom - 1);
            break;
        }
    }
}

PanelPicture MainPanelRenderer::Compose(const QSize& size, const MainPanelScene& scene)
{
    PanelPicture picture(size);
    // With any of these absent the picture keeps its size but has no items, so Paint leaves a
    // black area.
    if (scene.rig == nullptr || scene.layout == nullptr || scene.side == nullptr) {
        return picture;
    }
    const RigCore& rig = *scene.rig;
    const PanelLayout& layout = *scene.layout;
    const PanelSide& side = *scene.side;
    const BandSide& band = rig.State().Side(side.main);
    const auto at = [&](int field) { return layout.Field(field); };
    const auto out = [&](int fontHeight, int x, int y, std::string s, const QColor& color) {
        picture.AddText(fontHeight, x, y, std::move(s), color.rgb());
    };
    const auto text = [&](int font, int field, std::string s, const QColor& color) {
        out(layout.FontHeight(font), at(field).left, at(field).top, std::move(s), color);
    };

    // Symbols.
    picture.AddStretchedIcon(PanelPicture::Symbol::Step, at(FIELD_STEP_SYMBOL));
    picture.AddIcon(PanelPicture::Symbol::Grip, at(FIELD_GRIP).left, at(FIELD_GRIP).top);

    // Frequency, bright while this panel's band is the band in use.
    const QColor& frequencyColor =
        rig.State().status.mainSideSelected == side.main ? kBright : kInactiveFrequency;
    if (side.main) {
        text(F1, FIELD_FREQUENCY, FrequencyText(rig, scene.shownMhz), frequencyColor);
    } else {
        // The HF text starts at the third digit field. The wheel derives a digit's weight from its
        // field number on both panels, so moving this text would make a notch change a different
        // digit from the one under the pointer.
        text(F1, FIELD_FREQ_DIGIT_FIRST + 2, HfFrequencyText(rig), frequencyColor);
    }

    // State column.
    const int h0 = layout.FontHeight(F0);
    const PanelRect& column = at(FIELD_STATE_COLUMN);
    // These three words are always drawn, one font height apart, and go dim instead of vanishing
    // when their condition is off.
    out(h0, column.left, column.top, "AUTO", band.autoMode ? kBright : kDim);
    out(h0, column.left, column.top + h0, side.main ? BusyText(rig) : std::string("BUSY"),
        band.busy ? kRed : kDim);
    out(h0, column.left, column.top + 2 * h0,
        side.main ? StateText(rig, scene.runMode) : std::string("HF"),
        rig.State().link.connected ? kGreen : kDim);

    // Controls. The main panel shows the squelch and attenuator of the band its frequency
    // lies in.
    const bool mainBand = side.main && MainMhz(rig) >= kMainBandLowerMhz;
    const BandSide& levels = side.main ? rig.State().Side(mainBand) : band;
    // Padding keeps the field's text at a steady length: mode FM gives "MODE:FM" and two blanks.
    text(F0, FIELD_MODE, "MODE:" + PadRight(ModeName(rig, band.modeCode), 4), kOrange);
    text(F0, FIELD_IF_BAND, "IF BAND:" + PadRight(band.ifText, 5), kOrange);
    text(F0, FIELD_STEP_LABEL, "STEP:" + PadRight(band.stepText, 5) + "k", kOrange);
    text(F0, FIELD_ATTENUATOR, AttenuatorName(rig, levels.attenuator), kOrange);
    // Three digits with leading zeros keep each digit in its place: 7 reads "SQL:007".
    text(F0, FIELD_SQUELCH, Format("SQL:%03d", levels.squelch), kOrange);
    text(F0, FIELD_AF, Format("AF:%03d", rig.State().settings.afGain), kOrange);

    // Memory block.
    ComposeMemoryInfo(picture, size.width(), scene);

    // Offset mark.
    if (side.main && rig.State().status.offsetBand) {
        const PanelRect& mark = at(FIELD_OFFSET_MARK);
        picture.AddStretchedIcon(PanelPicture::Symbol::OffsetMark, mark);
        // The caption starts at the mark's bottom edge, directly below it.
        out(layout.FontHeight(F3), mark.left, mark.bottom, "Offset", kBright);
    }

    // Antenna, IF shift, voice squelch. The HF band has one antenna input of its own.
    text(F2, FIELD_ANTENNA,
         side.main ? AntennaName(rig, rig.State().mainBand.antenna) : std::string("Ant 2"),
         kLightBlue);
    // The choice below goes by the mode's family, not its name. A code outside the table gives an
    // empty family, and so no IF shift text.
    const int code = rig.State().mainBand.modeCode;
    const std::string family = code >= 0 && code < kModeTableSize
                                   ? rig.Tables().modeTable[static_cast<std::size_t>(code)].family
                                   : std::string();
    if (side.main && (family == "AM" || family == "SAM" || family == "USB" || family == "LSB" ||
                      family == "AIQ")) {
        text(F2, FIELD_IF_SHIFT, "IF " + rig.State().mainBand.ifShiftText, kLightBlue);
    }
    if (rig.State().settings.voiceSquelchOn) {
        // The delay is padded with blanks to three places: level 2 and delay 15 read "VSQL:2
        // VSQLD: 15".
        text(F2, FIELD_VOICE_SQUELCH,
             Format("VSQL:%01d VSQLD:%3d", rig.State().settings.voiceSquelchLevel,
                    rig.State().settings.voiceSquelchDelay),
             kLightBlue);
    }

    if (side.main) {
        ComposeMainFlags(picture, scene);
    }

    // The typed entry.
    text(F0, FIELD_ENTRY, scene.entryText, kBright);

    // Hover edge.
    if (scene.hoverField >= FIELD_ATTENUATOR && scene.hoverField < kPanelFieldCount) {
        // Fields numbered below FIELD_ATTENUATOR, 0 for no hover among them, get no edge, and the
        // upper bound keeps the lookup within the layout's fields. The edge is added last because
        // a text's black box would cover it.
        const PanelRect& r = at(scene.hoverField);
        if (r.Width() > 0 && r.Height() > 0) {
            picture.AddRaisedEdge(r);
        }
    }
    return picture;
}

// Uses rig and layout unchecked, relying on the test at the start of Compose.
void MainPanelRenderer::ComposeMainFlags(PanelPicture& picture, const MainPanelScene& scene)
{
    const RigCore& rig = *scene.rig;
    const PanelLayout& layout = *scene.layout;
    const auto text = [&](int field, std::string s) {
        picture.AddText(layout.FontHeight(F2), layout.Field(field).left, layout.Field(field).top,
                        std::move(s), kRed.rgb());
    };

    // Red flags.
    if (scene.autoRecArmed) {
        text(FIELD_REC, "REC");
    }
    if (rig.State().settings.priorityOn) {
        text(FIELD_PRIO, "PRIO");
    }
    if (rig.State().status.adjust) {
        text(FIELD_ADJ, "ADJ");
    }
    text(FIELD_SD_STATUS, rig.State().sd.statusText);

    // Tone squelch, on the main band alone.
    if (MainMhz(rig) >= kMainBandLowerMhz && !rig.State().status.dualBand) {
        if (rig.State().settings.ctcssOn != 0) {
            text(FIELD_TONE, "TONE");
            if (!rig.State().settings.ctcssCodeText.empty()) {
                // Goes to the same place as the label just added, so its black box replaces
                // "TONE"; swapping the two would hide the code. The blank at the end widens that
                // box. With no code text the label stays visible, and DCS works the same way.
                text(FIELD_TONE, rig.State().settings.ctcssCodeText + " ");
            }
        }
        if (rig.State().settings.dcsOn != 0) {
            text(FIELD_DCS, "DCS");
            if (!rig.State().settings.dcsCodeText.empty()) {
                text(FIELD_DCS, rig.State().settings.dcsCodeText + " ");
            }
        }
    }
}

void MainPanelRenderer::ComposeMemoryInfo(PanelPicture& picture, int clientWidth,
                                          const MainPanelScene& scene)
{
    // Compose does not check info, so a scene without it passes through here and only loses the
    // memory block. A missing side falls back to the main panel's.
    if (scene.rig == nullptr || scene.layout == nullptr || scene.info == nullptr) {
        return;
    }
    const PanelMemoryInfo& info = *scene.info;
    // The cells below are picked by column, so a row of any other length, an empty one included,
    // draws nothing, not even the labels.
    if (info.memoryRow.size() != kMemoryRowColumns) {
        return;
    }
    const RigCore& rig = *scene.rig;
    const PanelSide& side = scene.side != nullptr ? *scene.side : PanelSide::kMain;
    const int h3 = scene.layout->FontHeight(F3);
    const int line = h3 - side.memoryLineGap;
    const PanelRect& origin = scene.layout->Field(FIELD_MEMORY_BLOCK);
    const int x0 = origin.left;
    const int y0 = origin.top;
    const auto out = [&](int x, int k, std::string s, const QColor& color) {
        picture.AddText(h3, x, y0 + k * line, std::move(s), color.rgb());
    };
    // A value line: ":" and the value.
    const auto value = [&](int x, int k, const std::string& s) { out(x, k, ":" + s, kBright); };

    const char* const leftLabels[] = {"TEXT",      "TEXT(RCV)", "LAST HIT", "LAST LEVEL",
                                      "HIT COUNT", "SEL",       "PR"};
    // 7 is the length of both leftLabels and leftValues; a new line needs an entry in each, at the
    // same index, and a higher bound here.
    const int lines = std::clamp(side.memoryLines, 0, 7);
    for (int k = 0; k < lines; ++k) {
        out(x0, k, leftLabels[k], kLabelGrey);
    }
    if (side.memoryRightColumn) {
        const int rightLabelX = BlockX(clientWidth, 320);
        out(rightLabelX, 2, "PASS", kLabelGrey);
        out(rightLabelX, 3, "TONE", kLabelGrey);
        out(rightLabelX, 4, "SCRM", kLabelGrey);
        out(BlockX(clientWidth, 162), 5, "DTMF:", kLabelGrey);
    }

    const int left = BlockX(clientWidth, 110);
    // Through a reference: ":" + a temporary is a false -Wrestrict of GCC 12 at -O3.
    const auto field = [](const std::string& value) { return ":" + value; };
    // Paired with leftLabels by index, so the order must match. All seven are built even when the
    // side shows fewer lines.
    const std::string leftValues[] = {field(info.ScrolledMemo()),
                                      field(info.MemoryCell(MEMORY_MEMO)),
                                      field(info.LogCell(LOG_LAST_HEARD)),
                                      field(info.LogCell(LOG_LEVEL) + "dB"),
                                      field(info.LogCell(LOG_HIT_COUNT)),
                                      field(info.MemoryCell(MEMORY_SELECT)),
                                      field(info.MemoryCell(MEMORY_PRIORITY))};
    for (int k = 0; k < lines; ++k) {
        out(left, k, leftValues[k], kBright);
    }
    if (!side.memoryRightColumn) {
        return;
    }

    const int right = BlockX(clientWidth, 370);
    std::string pass;
    // During a search the pass flag comes from the search pass list, found by the main band's
    // frequency, not from the memory row. Without a list, or with a row too short to hold the
    // flag, the value stays empty.
    if (rig.State().status.operatingState == STATE_SEARCH) {
        if (scene.searchPass != nullptr) {
            const DataTable::Row row =
                scene.searchPass->FindRow(SEARCHPASS_FREQUENCY, rig.State().mainBand.frequencyText);
            pass = row.size() > SEARCHPASS_ENABLE ? row[SEARCHPASS_ENABLE] : std::string();
        }
    } else {
        pass = info.MemoryCell(MEMORY_PASS);
    }
    value(right, 2, pass);
    value(right, 3, info.MemoryCell(MEMORY_TONE));
    // The scramble frequency is shown only when the enable cell is exactly "ON"; otherwise the
    // line holds just its colon.
    const bool scrambled = info.MemoryCell(MEMORY_SCRAMBLE_ENABLE) == "ON";
    value(right, 4, scrambled ? info.MemoryCell(MEMORY_SCRAMBLE_FREQ) : std::string());
    // Written with out, not value, because the "DTMF:" label on this line already has its colon.
    out(BlockX(clientWidth, 213), 5, rig.State().settings.dxText, kBright);
}
