/*
 * Paints each toolbar icon with code, so no image files are needed. ForCommand prepares a
 * transparent pixmap, lets one switch on the command id draw into it, and wraps the result as an
 * icon. Small helpers supply the framed background and the centred letter that several icons
 * share. Nothing is cached, so each call draws afresh.
 */
#include "shell/ToolbarIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "controllers/CommandIds.h"

namespace {

constexpr int kSize = 16;

QPixmap Blank()
{
    QPixmap pixmap(kSize, kSize);
    // A new pixmap has undefined content; without the fill, pixels that no drawing covers would
    // show garbage.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// Leaves its font and pen set on the painter, so a drawing that follows must choose its own.
void Letter(QPainter& p, const QString& text, const QColor& color)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    font.setBold(true);
    p.setFont(font);
    p.setPen(color);
    p.drawText(QRect(0, 0, kSize, kSize), Qt::AlignCenter, text);
}

void Frame(QPainter& p, const QColor& fill)
{
    p.setPen(QColor(40, 40, 40));
    p.setBrush(fill);
    // The half-pixel inset puts the outline on pixel centres, from 0.5 to 15.5, so it stays inside
    // the 16 pixels.
    p.drawRoundedRect(QRectF(0.5, 0.5, kSize - 1, kSize - 1), 2, 2);
}

void Draw(QPainter& p, unsigned id)
{
    p.setRenderHint(QPainter::Antialiasing, false);
    switch (id) {
    case ID_FILE_SAVE:
        p.fillRect(1, 1, 14, 14, QColor(30, 60, 140));
        p.fillRect(4, 2, 8, 5, Qt::white);
        p.fillRect(4, 10, 8, 5, QColor(200, 200, 200));
        p.fillRect(9, 3, 2, 3, QColor(30, 60, 140));
        break;
    case ID_WINDOW_SMETER:
        Frame(p, QColor(250, 240, 200));
        for (int i = 0; i < 6; ++i) {
            // All six bars end at row 14 and grow by 2: bar 0 starts at row 12 with height 2, bar
            // 5 at row 2 with height 12. The last two are red.
            p.fillRect(2 + i * 2, 12 - i * 2, 1, 2 + i * 2, i < 4 ? Qt::darkGreen : Qt::red);
        }
        break;
    case ID_WINDOW_CTRL_MODE:
        Frame(p, QColor(220, 230, 250));
        Letter(p, QStringLiteral("M"), Qt::black);
        break;
    case ID_WINDOW_CTRL_AF_RF_SQL:
        Frame(p, QColor(220, 250, 220));
        p.setPen(Qt::black);
        for (int x : {4, 8, 12}) {
            p.drawLine(x, 3, x, 13);
        }
        // Each knob is 3 wide and centred on its line: the one at x 4 covers 3 to 5.
        p.fillRect(3, 9, 3, 2, Qt::black);
        p.fillRect(7, 5, 3, 2, Qt::black);
        p.fillRect(11, 7, 3, 2, Qt::black);
        break;
    case ID_WINDOW_CTRL_FFT:
        Frame(p, QColor(20, 20, 20));
        p.setPen(QColor(80, 255, 80));
        p.drawPolyline(QPolygon({QPoint(2, 13), QPoint(5, 11), QPoint(7, 4), QPoint(9, 11),
                                 QPoint(12, 9), QPoint(14, 13)}));
        break;
    case ID_WINDOW_CTRL_OPTION:
        Frame(p, QColor(240, 220, 250));
        Letter(p, QStringLiteral("O"), Qt::black);
        break;
    case ID_WINDOW_KEYPAD:
        Frame(p, QColor(235, 235, 235));
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c) {
                // A 4-pixel pitch with 3-pixel keys leaves a gap of 1; the last key ends at pixel
                // 13, inside the frame.
                p.fillRect(3 + c * 4, 3 + r * 4, 3, 3, QColor(60, 60, 60));
            }
        }
        break;
    case ID_OFFSET:
        Frame(p, QColor(255, 235, 210));
        Letter(p, QStringLiteral("\u00B1"), Qt::black);
        break;
    case ID_DUAL_BAND:
        Frame(p, QColor(255, 220, 220));
        Letter(p, QStringLiteral("2"), QColor(160, 0, 0));
        break;
    case ID_WINDOW_FFT:
        Frame(p, Qt::black);
        for (int x = 2; x < 14; x += 2) {
            // A fixed pattern with heights from 2 to 10: x 2 gives 2 + 14 % 9 = 7, x 4 gives 2 +
            // 28 % 9 = 3.
            const int h = 2 + ((x * 7) % 9);
            p.fillRect(x, 14 - h, 1, h, QColor(255, 255, 0));
        }
        break;
    case ID_WINDOW_WATERFALL:
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                // Runs from 0 to 240 in steps of 16, which keeps the colour parts within 0 to 255.
                // Pixel (1, 1) gives 128 and so the colour (32, 64, 191).
                const int v = ((x * 5 + y * 3) % 16) * 16;
                p.setPen(QColor(v / 4, v / 2, 255 - v / 2));
                p.drawPoint(x, y);
            }
        }
        break;
    case ID_APP_ABOUT:
        // Smoothing is switched on for the circle alone; the other icons are made of straight
        // edges that must stay sharp.
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QColor(20, 60, 160));
        p.setBrush(QColor(220, 235, 255));
        p.drawEllipse(QRectF(0.5, 0.5, kSize - 1, kSize - 1));
        Letter(p, QStringLiteral("?"), QColor(20, 60, 160));
        break;
    default:
        Frame(p, QColor(230, 230, 230));
        break;
    }
}

} // namespace

QIcon ToolbarIcons::ForCommand(unsigned id)
{
    QPixmap pixmap = Blank();
    {
        // The inner block ends the painter before the pixmap is copied into the icon; a pixmap
        // must not be copied while it is being painted on.
        QPainter painter(&pixmap);
        Draw(painter, id);
    }
    return QIcon(pixmap);
}
