#pragma once

#include <QFont>
#include <QImage>
#include <QRect>
#include <QRgb>

#include <array>
#include <string>

class QPainter;

// Opaque text in one font and colour on black, stamped from glyphs drawn once. Painting a label
// then copies image pieces and lays out no text, so a window repainted many times a second
// allocates nothing for its labels; the labels painted last are kept whole, one copy each.
class GlyphAtlas
{
public:
    // Draws the glyphs of printable ASCII once for this font and colour; again only when either
    // changes.
    void Prepare(const QFont& font, QRgb colour);
    // Draws text top-left at (x, y) on a black box as wide as its glyphs and as high as the font;
    // returns the width. Text with characters outside printable ASCII is drawn the usual way.
    int Draw(QPainter& painter, int x, int y, const char* text) const;
    // Every pixel Draw may touch for the same text: its box and any glyph reaching past it.
    QRect Bounds(int x, int y, const char* text) const;

private:
    struct Label
    {
        std::string text;
        QImage image;
        int width = 0;
        unsigned long used = 0; // 0: free
    };
    static constexpr std::size_t kLabels = 16;
    // The text stamped whole, from the labels kept or made in place of the one unused longest.
    const Label& LabelOf(const char* text, double width) const;

    static constexpr char kFirst = ' ';
    static constexpr char kLast = '~';
    static constexpr int kCount = kLast - kFirst + 1;

    QFont font_;
    QRgb colour_ = 0;
    bool prepared_ = false;
    int height_ = 0;
    int ascent_ = 0;
    int cellWidth_ = 0;                    // glyphs may reach past their advance; cells hold that
    QImage atlas_;                         // one cell per character, side by side, transparent
    std::array<double, kCount> advance_{}; // fractional, so long labels keep their width
    mutable std::array<Label, kLabels> labels_;
    mutable unsigned long uses_ = 0;
};
