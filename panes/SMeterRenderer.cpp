/*
 * Paints a composed picture in layers, from the fixed face up to the readout strip, each layer
 * covering part of those before it. The face and the two fonts are costly to make, so each is
 * built on first use and kept for the life of the program. Their first use must come after the Qt
 * application object exists, since fonts need it. FitFont does the sizing for all the texts, and
 * ReadoutFontOf adds the width limits of the readout to it.
 */
#include "panes/SMeterRenderer.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QSet>

#include <algorithm>

namespace {

QImage MakeFace()
{
    constexpr int w = SMeterPicture::kWidth;
    constexpr int h = SMeterPicture::kFaceHeight;
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The same centre as in SMeterPicture::Mark, so the marks painted later line up with this arc.
    const QPointF centre(SMeterPicture::kPivot.x - 3, SMeterPicture::kPivot.y - 9);
    // The thick scale arc; the white marks cut through it.
    const QRectF scale(centre.x() - 83, centre.y() - 71, 166, 142);
    painter.setPen(QPen(Qt::black, 10, Qt::SolidLine, Qt::FlatCap));
    // Qt counts arc angles in sixteenths of a degree, counterclockwise from three o'clock. The arc
    // runs from 36 to 136 degrees and so reaches past the first mark at 40.5 and the last at
    // 130.5.
    painter.drawArc(scale, 36 * 16, 100 * 16);
    // The thin outlined arc above the word.
    painter.setPen(QPen(Qt::black, 1));
    for (const double r : {44.0, 48.0}) {
        painter.drawArc(QRectF(centre.x() - r, centre.y() - r * 0.85, 2 * r, 1.7 * r), 40 * 16,
                        100 * 16);
    }
    QFont word =
        SMeterRenderer::FitFont({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")}, 11);
    word.setBold(true);
    painter.setFont(word);
    painter.drawText(QRectF(centre.x() - 40, centre.y() - 38, 80, 14), Qt::AlignCenter,
                     QStringLiteral("SIGNAL"));
    // The black half disc at the bottom centre.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    // The circle's centre lies on the lower edge of the image, so only the upper half is asked
    // for.
    painter.drawPie(QRectF(SMeterPicture::kPivot.x - 40, h - 40, 80, 80), 0, 180 * 16);
    return image;
}

// Text with its top-left corner at p, on an opaque background.
void TextOut(QPainter& painter, const QFont& font, MeterPoint p, const std::string& text,
             const QColor& color, const QColor& background)
{
    const QString shown = QString::fromStdString(text);
    const QFontMetrics metrics(font);
    // The background goes down first and hides whatever was there, so anything that must stay
    // visible under a text has to be painted after it.
    painter.fillRect(p.x, p.y, metrics.horizontalAdvance(shown), metrics.height(), background);
    painter.setFont(font);
    painter.setPen(color);
    // drawText places the baseline, so the ascent is added to make p the top of the text.
    painter.drawText(p.x, p.y + metrics.ascent(), shown);
}

QPoint ToQt(MeterPoint p)
{
    return QPoint(p.x, p.y);
}

} // namespace

const QImage& SMeterRenderer::Face()
{
    static const QImage face = MakeFace();
    return face;
}

QFont SMeterRenderer::FitFont(const QStringList& families, int cellHeight,
                              const std::function<bool(const QFontMetrics&)>& fits)
{
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(QFont::SansSerif);
    font.setWeight(QFont::Normal);
    // Starting from 1 gives a usable font even when no size passes.
    int best = 1;
    for (int pixels = 1; pixels <= cellHeight * 2; ++pixels) {
        font.setPixelSize(pixels);
        const QFontMetrics metrics(font);
        // The search ends at the first size that fails, on the premise that larger sizes only get
        // bigger. An empty fits leaves the height as the only limit.
        if (metrics.height() > cellHeight || (fits && !fits(metrics))) {
            break;
        }
        best = pixels;
    }
    font.setPixelSize(best);
    return font;
}

const QStringList& SMeterRenderer::ReadoutFamilies()
{
    static const QStringList families{
        QStringLiteral("MS PGothic"), QStringLiteral("IPAPGothic"), QStringLiteral("VL PGothic"),
        QStringLiteral("Noto Sans CJK JP"), QStringLiteral("DejaVu Sans")};
    return families;
}

QFont SMeterRenderer::ReadoutFontOf(const QStringList& families)
{
    // The level texts of both units by their shapes, every digit written as '0': a digit
    // takes the widest digit's room below.
    QSet<QString> shapes;
    // The 1000 levels in two units make 2000 texts but only nine shapes, such as "- 00" for level
    // 73 in dBm and " -000" for level 999 in dBu. Measuring the shapes keeps the check at each
    // font size short.
    for (int level = 0; level <= SMeterPicture::kHighestLevel; ++level) {
        for (const bool dbu : {false, true}) {
            QString text = QString::fromStdString(SMeterPicture::LevelText(level, dbu));
            for (QChar& c : text) {
                if (c.isDigit()) {
                    c = QLatin1Char('0');
                }
            }
            shapes.insert(text);
        }
    }
    const auto fits = [&shapes](const QFontMetrics& metrics) {
        // The widest digit is looked up for each size, since a proportional face may give its
        // digits different widths.
        QChar widest = QLatin1Char('0');
        for (char digit = '1'; digit <= '9'; ++digit) {
            if (metrics.horizontalAdvance(QLatin1Char(digit)) > metrics.horizontalAdvance(widest)) {
                widest = QLatin1Char(digit);
            }
        }
        int level = 0;
        for (QString text : shapes) {
            text.replace(QLatin1Char('0'), widest);
            level = std::max(level, metrics.horizontalAdvance(text));
        }
        int unit = 0;
        for (const char* text : {"dBm", "dBu", "dB"}) {
            unit = std::max(unit, metrics.horizontalAdvance(QLatin1String(text)));
        }
        // With the present positions the level may take 71 pixels (25 + 71 + 4 = 100) and the unit
        // 72 (100 + 72 = 172).
        return SMeterPicture::kLevelAt.x + level + kReadoutGap <= SMeterPicture::kReadoutUnitAt.x &&
               SMeterPicture::kReadoutUnitAt.x + unit <= SMeterPicture::kWidth;
    };
    return FitFont(families, kReadoutCell, fits);
}

const QFont& SMeterRenderer::ReadoutFont()
{
    static const QFont font = ReadoutFontOf(ReadoutFamilies());
    return font;
}

const QFont& SMeterRenderer::ScaleFont()
{
    static const QFont font =
        FitFont({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")}, kScaleCell);
    return font;
}

void SMeterRenderer::Paint(QPainter& painter, const SMeterPicture& picture)
{
    // The face fills rows 0 to 114 and the strip below fills 100 to 134, so each pixel is
    // overwritten and the target image may start uninitialised.
    painter.drawImage(0, 0, Face());

    painter.setPen(QPen(Qt::white, 1));
    TextOut(painter, ScaleFont(), SMeterPicture::kScaleUnitAt,
            SMeterPicture::ScaleUnit(picture.dbu), kScaleText, Qt::white);
    for (int v = SMeterPicture::kFirstMark; v <= SMeterPicture::kLastMark;
         v += SMeterPicture::kMarkStep) {
        const auto [outer, inner] = SMeterPicture::Mark(v);
        // TextOut leaves its own pen behind, so the white one is set again for each mark.
        painter.setPen(QPen(Qt::white, 1));
        painter.drawLine(ToQt(outer), ToQt(inner));
        TextOut(painter, ScaleFont(), SMeterPicture::LabelAt(v),
                SMeterPicture::Label(v, picture.dbu), kScaleText, Qt::white);
    }

    // The needle follows the scale so that no label's background cuts it, and the hub follows the
    // needle to hide its foot.
    painter.setPen(QPen(kNeedle, kNeedleWidth));
    painter.drawLine(ToQt(SMeterPicture::kPivot), ToQt(picture.needleEnd));

    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::black);
    const int r = SMeterPicture::kHubRadius;
    painter.drawEllipse(SMeterPicture::kPivot.x - r, SMeterPicture::kPivot.y - r, 2 * r, 2 * r);
    painter.setBrush(Qt::NoBrush);

    // The hub reaches below row 100; the strip cuts it off there and must therefore come after it.
    painter.fillRect(0, SMeterPicture::kReadoutTop, SMeterPicture::kWidth,
                     SMeterPicture::kHeight - SMeterPicture::kReadoutTop, Qt::black);
    TextOut(painter, ReadoutFont(), SMeterPicture::kReadoutUnitAt, picture.readoutUnit,
            kReadoutText, Qt::black);
    TextOut(painter, ReadoutFont(), SMeterPicture::kLevelAt, picture.levelText, kReadoutText,
            Qt::black);
}
