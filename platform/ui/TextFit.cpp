/*
 * Fits a text into a control of fixed width by lowering the font one pixel at a time, measuring
 * again after each step.
 */
#include "platform/ui/TextFit.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QWidget>

namespace {

constexpr int kSmallestPixels = 7;

} // namespace

void TextFit::Shrink(QWidget* control, const QString& text, int chrome)
{
    QFont font = control->font();
    if (QFontMetrics(font).horizontalAdvance(text) + chrome <= control->width()) {
        return;
    }
    // QFontInfo gives a pixel size even for a font set in points, where QFont::pixelSize() is -1.
    int pixels = QFontInfo(font).pixelSize();
    while (pixels > kSmallestPixels &&
           QFontMetrics(font).horizontalAdvance(text) + chrome > control->width()) {
        font.setPixelSize(--pixels);
    }
    control->setFont(font);
}

void TextFit::ShowWhole(QLineEdit* field, const QString& text, int chrome)
{
    field->setText(text);
    Shrink(field, text, chrome);
    field->setCursorPosition(0);
}
