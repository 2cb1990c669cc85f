#pragma once

class QLineEdit;
class QString;
class QWidget;

// Dialog layouts give their texts the room a narrow 8-point font needed. Where the desktop's font
// is wider, a control's font shrinks until its text fits its place instead of being cut off.
class TextFit
{
public:
    // chrome: what the control needs besides the text (frame and margins, a box's indicator).
    // The text is taken as one line; the font is left alone when it already fits.
    static void Shrink(QWidget* control, const QString& text, int chrome);
    // A read-only field: the text set, the font shrunk to it, shown from its start.
    static void ShowWhole(QLineEdit* field, const QString& text, int chrome);
};
