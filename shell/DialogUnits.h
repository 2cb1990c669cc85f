#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRect>
#include <QSize>

#include <string>

#include "data/ui/ByteText.h"
#include "platform/ui/TextFit.h"

// Dialog templates are laid out in dialog units; at 96 dpi a unit is 1.5 pixels across and
// 1.625 pixels down.
namespace DialogUnits {

inline int X(int du)
{
    return static_cast<int>(du * 1.5);
}
inline int Y(int du)
{
    return static_cast<int>(du * 1.625);
}
inline QRect Rect(int x, int y, int w, int h)
{
    return QRect(X(x), Y(y), X(w), Y(h));
}
inline QSize Size(int w, int h)
{
    return QSize(X(w), Y(h));
}

// The controls of a dialog template, placed in dialog units; a control's id is its object name.
inline QLabel* AddLabel(QWidget* dialog, const char* text, QRect rect)
{
    auto* label = new QLabel(QString::fromUtf8(text), dialog);
    label->setGeometry(rect);
    return label;
}
inline QLineEdit* AddEdit(QWidget* dialog, int id, QRect rect)
{
    auto* edit = new QLineEdit(dialog);
    edit->setObjectName(QString::number(id));
    edit->setGeometry(rect);
    return edit;
}
inline QComboBox* AddCombo(QWidget* dialog, int id, QRect rect)
{
    auto* combo = new QComboBox(dialog);
    combo->setObjectName(QString::number(id));
    // The template's height includes the drop-down list; the field itself is one line.
    combo->setGeometry(QRect(rect.topLeft(), QSize(rect.width(), Y(12))));
    return combo;
}
inline QPushButton* AddButton(QWidget* dialog, const char* text, int id, QRect rect)
{
    auto* button = new QPushButton(QString::fromUtf8(text), dialog);
    button->setObjectName(QString::number(id));
    button->setGeometry(rect);
    return button;
}

// The template places its labels and its radio and check boxes' texts for a narrow 8-point font;
// where the desktop's font is wider, such a text's font shrinks until it fits its place.
inline void FitLabels(QWidget* dialog)
{
    for (QLabel* label : dialog->findChildren<QLabel*>()) {
        if (!label->wordWrap() && !label->text().contains(QLatin1Char('\n'))) {
            TextFit::Shrink(label, label->text(), 0);
        }
    }
    // A box's indicator and its spacing stand before the text.
    const auto box = [](QAbstractButton* button) {
        const QString text = QString(button->text()).remove(QLatin1Char('&'));
        TextFit::Shrink(button, text,
                        button->sizeHint().width() -
                            QFontMetrics(button->font()).horizontalAdvance(text));
    };
    for (QRadioButton* radio : dialog->findChildren<QRadioButton*>()) {
        box(radio);
    }
    for (QCheckBox* check : dialog->findChildren<QCheckBox*>()) {
        box(check);
    }
}

// Cells are byte strings; the controls show them as UTF-8 (Latin-1 where they are not UTF-8).
// A field that edits a cell goes through ByteText::Put and ByteText::Take, so that it gives
// back the cell's bytes unchanged when the user left it alone.
inline QString Text(const std::string& bytes)
{
    return ByteText::Show(bytes);
}
inline std::string Bytes(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

} // namespace DialogUnits
