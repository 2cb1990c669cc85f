/*
 * Draws text from two levels of cache. Prepare renders each printable character once into a row of
 * equal cells; Draw looks for the whole label among the kept ones and composes it from those cells
 * only when it is missing. Prepare must run first, and again for a new font or colour, since until
 * then text takes the slower direct path. Bounds follows the same choice of path as Draw.
 */
#include "panes/GlyphAtlas.h"

#include <QFontMetrics>
#include <QPainter>
#include <QtMath>

#include <algorithm>

void GlyphAtlas::Prepare(const QFont& font, QRgb colour)
{
    // Cheap enough to call before every repaint, as an unchanged font and colour end here.
    if (prepared_ && font == font_ && colour == colour_) {
        return;
    }
    font_ = font;
    colour_ = colour;
    const QFontMetrics box(font); // the box and baseline as ordinary drawing has them
    height_ = box.height();
    ascent_ = box.ascent();
    const QFontMetricsF metrics(font);
    int widest = 1;
    for (int k = 0; k < kCount; ++k) {
        const QChar c(static_cast<char16_t>(kFirst + k));
        advance_[static_cast<std::size_t>(k)] = metrics.horizontalAdvance(c);
        // A cell must hold the glyph's right edge as well as its advance, because slanted or wide
        // glyphs can reach past the advance.
        widest = std::max(widest, qCeil(metrics.boundingRect(c).right()) + 1);
        widest = std::max(widest, qCeil(advance_[static_cast<std::size_t>(k)]));
    }
    cellWidth_ = widest;
    for (Label& label : labels_) {
        // Kept labels show the old font and colour, so they are all marked free; their text stays
        // behind, which is why LabelOf also tests the use count.
        label.used = 0;
    }
    atlas_ = QImage(cellWidth_ * kCount, std::max(1, height_), QImage::Format_ARGB32_Premultiplied);
    atlas_.fill(Qt::transparent);
    QPainter painter(&atlas_);
    painter.setFont(font);
    painter.setPen(QColor::fromRgb(colour));
    for (int k = 0; k < kCount; ++k) {
        const QChar c(static_cast<char16_t>(kFirst + k));
        // The clip keeps a glyph from leaving pixels in a neighbour's cell, where they would be
        // stamped along with the wrong character.
        painter.setClipRect(k * cellWidth_, 0, cellWidth_, height_);
        painter.drawText(k * cellWidth_, ascent_, QString(c));
    }
    prepared_ = true;
}

int GlyphAtlas::Draw(QPainter& painter, int x, int y, const char* text) const
{
    double width = 0;
    for (const char* p = text; *p != '\0'; ++p) {
        // One character outside the range sends the whole text down the direct path. Bytes above
        // 127 end up here whether char is signed or not.
        if (!prepared_ || *p < kFirst || *p > kLast) {
            const QString all = QString::fromLatin1(text);
            const QFontMetrics metrics(font_);
            const int allWidth = metrics.horizontalAdvance(all);
            painter.fillRect(x, y, allWidth, metrics.height(), Qt::black);
            painter.setFont(font_);
            painter.setPen(QColor::fromRgb(colour_));
            painter.drawText(x, y + metrics.ascent(), all);
            return allWidth;
        }
        width += advance_[static_cast<std::size_t>(*p - kFirst)];
    }
    const Label& label = LabelOf(text, width);
    painter.drawImage(x, y, label.image);
    return label.width;
}

const GlyphAtlas::Label& GlyphAtlas::LabelOf(const char* text, double width) const
{
    // Counts up before use, so a label in use never carries 0, the mark of a free one.
    ++uses_;
    Label* oldest = &labels_.front();
    for (Label& label : labels_) {
        if (label.used != 0 && label.text == text) {
            label.used = uses_;
            return label;
        }
        // A free entry counts as 0 and so is taken before any label in use; otherwise the one with
        // the lowest count gives way.
        if (label.used < oldest->used) {
            oldest = &label;
        }
    }
    // The box in black with the glyphs on it, and on transparency whatever of the last glyphs
    // reaches past it: stamped in one piece it paints what stamping each glyph would.
    Label& label = *oldest;
    label.text = text;
    label.used = uses_;
    label.width = qRound(width);
    // One extra cell leaves room for the last glyph's overhang: a width of 20.4 with cells of 9
    // gives a black box of 20 and an image of 30.
    const QSize size(qCeil(width) + cellWidth_, std::max(1, height_));
    if (label.image.size() != size) {
        label.image = QImage(size, QImage::Format_ARGB32_Premultiplied);
    }
    label.image.fill(Qt::transparent);
    QPainter painter(&label.image);
    painter.fillRect(0, 0, label.width, height_, Qt::black);
    double left = 0;
    for (const char* p = text; *p != '\0'; ++p) {
        const int k = *p - kFirst;
        // Only the position is rounded, not the running sum. Advances of 7.3 put glyphs at 0, 7,
        // 15 and 22, where rounded advances would drift to 0, 7, 14 and 21.
        painter.drawImage(QPoint(qRound(left), 0), atlas_,
                          QRect(k * cellWidth_, 0, cellWidth_, height_));
        left += advance_[static_cast<std::size_t>(k)];
    }
    return label;
}

QRect GlyphAtlas::Bounds(int x, int y, const char* text) const
{
    double width = 0;
    for (const char* p = text; *p != '\0'; ++p) {
        // The same test as in Draw, so the rectangle belongs to the path that the painting takes.
        if (!prepared_ || *p < kFirst || *p > kLast) {
            const QFontMetrics metrics(font_);
            const QRect drawn = metrics.boundingRect(QString::fromLatin1(text));
            return QRect(x, y, metrics.horizontalAdvance(QString::fromLatin1(text)),
                         metrics.height())
                .united(drawn.translated(x, y + metrics.ascent()));
        }
        width += advance_[static_cast<std::size_t>(*p - kFirst)];
    }
    // The last cell starts at most one advance before the box's end.
    return QRect(x, y, qCeil(width) + cellWidth_, height_);
}
