/*
 * Builds a grid of buttons from one table and turns each click into a key press for another
 * window. A click carries its control id to OnKey, which finds the table entry, picks the panel of
 * the side in use and posts the key there; the pane itself keeps no entry text. Close is wired
 * apart and ends in OnCancel.
 */
#include "panes/KeypadPane.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>

#include "panes/EventLoopGuard.h"
#include "receiver/RigCore.h"

namespace {

constexpr QSize kCtrlETemplateDu(140, 143);
constexpr int kColumns = 3;

// Fills rows from left to right: index 4 is column 1, row 1, at x = 6 + 67 = 73 and y = 6 + 44 =
// 50.
QRect Cell(int index)
{
    constexpr int left = 6;
    constexpr int top = 6;
    constexpr int width = 62;
    constexpr int height = 38;
    constexpr int stepX = 67;
    constexpr int stepY = 44;
    return QRect(left + index % kColumns * stepX, top + index / kColumns * stepY, width, height);
}

} // namespace

// The order is the layout, since an entry's index gives its cell; moving one moves its button.
const KeypadPane::Key KeypadPane::kKeys[15] = {
    {1172, "7", Qt::Key_7, true},
    {1173, "8", Qt::Key_8, true},
    {1174, "9", Qt::Key_9, true},
    {1169, "4", Qt::Key_4, true},
    {1170, "5", Qt::Key_5, true},
    {1171, "6", Qt::Key_6, true},
    {1166, "1", Qt::Key_1, true},
    {1167, "2", Qt::Key_2, true},
    {1168, "3", Qt::Key_3, true},
    {1175, "0", Qt::Key_0, true},
    {1178, ".", Qt::Key_Period, true},
    {1176, "CLR", Qt::Key_Backspace, false},
    {1177, "MHz", Qt::Key_Return, false},
    {1179, "kHz", Qt::Key_K, false},
    {IDC_CLOSE, "Close", Qt::Key_unknown, false},
};

KeypadPane::KeypadPane(QWidget* owner)
    : FloatingPane(owner, QStringLiteral("Ctrl 6   Frequency Pane."), kCtrlETemplateDu,
                   ID_WINDOW_KEYPAD, true)
{
    SetCurrentScale(1.0, 1.0);
    for (int i = 0; i < static_cast<int>(std::size(kKeys)); ++i) {
        const Key& key = kKeys[i];
        QPushButton* button = MakeButton(key.id, QString::fromLatin1(key.label), Cell(i));
        const int id = key.id;
        if (id == IDC_CLOSE) {
            ConnectGuarded(button, &QPushButton::clicked, this, [this] { OnCancel(); });
        } else {
            ConnectGuarded(button, &QPushButton::clicked, this, [this, id] { OnKey(id); });
        }
        AddLayoutControl(button);
    }
}

QPushButton* KeypadPane::Button(int id) const
{
    // Null when the id has no control or the control is not a push button.
    return qobject_cast<QPushButton*>(Control(id));
}

void KeypadPane::OnKey(int id)
{
    PaneContext* context = Context();
    if (context == nullptr || !context->Rig().State().link.connected) {
        return;
    }
    for (const Key& key : kKeys) {
        if (key.id != id) {
            continue;
        }
        QWidget* panel = context->PaneWindow(
            context->Rig().State().status.mainSideSelected ? SLOT_MAIN_PANEL : SLOT_HF_PANEL);
        if (panel != nullptr) {
            // CLR and MHz stand for Backspace and Return, which carry no text. The others send
            // their label's first character, so "kHz" types "k".
            const QString text = key.key == Qt::Key_Backspace || key.key == Qt::Key_Return
                                     ? QString()
                                     : QString::fromLatin1(key.label).left(1).toLower();
            // postEvent takes ownership of the event and deletes it after delivery, so it must
            // come from the heap. The panel handles it later, from the event loop.
            QCoreApplication::postEvent(
                panel, new QKeyEvent(QEvent::KeyPress, key.key,
                                     key.keypad ? Qt::KeypadModifier : Qt::NoModifier, text));
        }
        return;
    }
}
