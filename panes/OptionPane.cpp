/*
 * Shows the receiver's options as lists and check boxes and sends each user change straight to the
 * receiver. Build creates the controls from two tables and connects them by id; InitPane, which
 * needs the context, fills the remaining lists and starts the timer. Values come back by another
 * path: UM_REFRESH makes Refresh copy the stored settings into the controls, while OnTimer sets
 * which controls are enabled and keeps the CW pitch current. Control updates from code do not
 * reach the command handlers, so showing a setting does not send it again.
 */
#include "panes/OptionPane.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QSignalBlocker>

#include "controllers/ViewState.h"
#include "panes/EventLoopGuard.h"
#include "panes/OptionPaneRules.h"
#include "receiver/RigCore.h"

namespace {

constexpr QSize kCtrlDTemplateDu(150, 234);
constexpr int kCtrlDFontPixels = 11;

// One list with the frame around it. Only the frame is placed here; Build derives the list's
// position from it.
struct ListPlace
{
    int id;
    const char* title;
    QRect group;
};

constexpr int kCtrlDGroupWidth = 108;
constexpr int kCtrlDGroupHeight = 46;
constexpr int kLeft = 4;
constexpr int kRight = 113;

// Build and InitPane both walk this table, so a list added here is created, connected and given a
// first selection. It also needs its items and a case in OnListChosen.
const ListPlace kLists[] = {
    {OptionPane::IDC_CTCSS, "CTCSS", QRect(kLeft, 2, kCtrlDGroupWidth, kCtrlDGroupHeight)},
    {OptionPane::IDC_DCS, "DCS", QRect(kRight, 2, kCtrlDGroupWidth, kCtrlDGroupHeight)},
    {OptionPane::IDC_CW_PITCH, "CW Pitch", QRect(kLeft, 52, kCtrlDGroupWidth, kCtrlDGroupHeight)},
    {OptionPane::IDC_AUTO_NOTCH, "Auto Notch",
     QRect(kRight, 52, kCtrlDGroupWidth, kCtrlDGroupHeight)},
    {OptionPane::IDC_NOISE_REDUCTION, "Noise Reduction",
     QRect(kLeft, 102, kCtrlDGroupWidth, kCtrlDGroupHeight)},
    {OptionPane::IDC_DEEMPHASIS, "De-emphasis",
     QRect(kRight, 102, kCtrlDGroupWidth, kCtrlDGroupHeight)},
    {OptionPane::IDC_SCRAMBLE, "Voice Scramble", QRect(kLeft, 152, 217, kCtrlDGroupHeight)},
};

struct CheckPlace
{
    int id;
    const char* label;
    QRect rect;
};

// Coordinates are in pane pixels. The first box lies inside the voice scrambler's frame, right of
// its list, which ends before x = 106.
const CheckPlace kChecks[] = {
    {OptionPane::IDC_SCRAMBLE_ON, "ON", QRect(125, 172, 80, 18)},
    {OptionPane::IDC_NB, "NB", QRect(12, 208, 96, 18)},
    {OptionPane::IDC_AFC, "AFC", QRect(121, 208, 96, 18)},
    {OptionPane::IDC_DTMF, "DTMF", QRect(12, 232, 96, 18)},
    {OptionPane::IDC_PRESEL, "Presel", QRect(121, 232, 96, 18)},
    {OptionPane::IDC_VIDEO, "Video", QRect(12, 256, 96, 18)},
    {OptionPane::IDC_VIDEO_IF, "Video IF Direction", QRect(12, 280, 200, 18)},
    {OptionPane::IDC_LINE_IN, "Line-in (Auto Recording)", QRect(12, 304, 200, 18)},
};

const QStringList kLevels = {QStringLiteral("OFF"), QStringLiteral("LOW"), QStringLiteral("MID"),
                             QStringLiteral("HIGH")};

// An index outside the list clears the selection instead of showing a wrong entry. So does any
// index while the list is still empty.
void Select(QComboBox* list, int index)
{
    const int wanted = index >= 0 && index < list->count() ? index : -1;
    // Setting the index it has still repaints the list and the group under it.
    if (list->currentIndex() != wanted) {
        const QSignalBlocker quiet(list);
        list->setCurrentIndex(wanted);
    }
}

// Blocking the signals keeps a displayed state from looking like a change to listeners.
void SetChecked(QCheckBox* check, bool checked)
{
    const QSignalBlocker quiet(check);
    check->setChecked(checked);
}

// Replaces all items. The first item added becomes the current one, which would emit a change
// signal if it were not blocked.
void Fill(QComboBox* list, const std::vector<std::string>& items)
{
    const QSignalBlocker quiet(list);
    list->clear();
    for (const std::string& item : items) {
        list->addItem(QString::fromStdString(item));
    }
}

} // namespace

OptionPane::OptionPane(QWidget* owner)
    : FloatingPane(owner, QStringLiteral("Ctrl 5 Option Setting"), kCtrlDTemplateDu,
                   ID_WINDOW_CTRL_OPTION, true)
{
    // The font is set before Build, so the child controls are created under it.
    QFont small = font();
    small.setPixelSize(kCtrlDFontPixels);
    setFont(small);
    Build();
}

// Registers 7 frames, 7 lists and 8 check boxes with the layout, 22 in all, the number in
// kLayoutEntries. Change that constant together with the tables.
void OptionPane::Build()
{
    std::vector<QComboBox*> lists;
    for (const ListPlace& place : kLists) {
        AddLayoutControl(MakeGroup(QString::fromLatin1(place.title), place.group));
        auto* list = new QComboBox(this);
        list->setObjectName(QString::number(place.id));
        // The list sits 6 pixels right of and 18 below its frame's corner: the frame at (4, 2)
        // puts it at (10, 20).
        list->setGeometry(place.group.left() + 6, place.group.top() + 18, 96, 22);
        list->setMaxVisibleItems(12);
        // Copied for the lambda, which runs long after the loop variable is gone.
        const int id = place.id;
        // activated comes from user choices only, also when the same entry is picked again, so
        // Select does not cause a command.
        ConnectGuarded(list, &QComboBox::activated, this,
                       [this, id](int index) { Guarded([&] { OnListChosen(id, index); }); });
        lists.push_back(list);
    }
    // These three lists have fixed items. The other four are filled in InitPane, since CTCSS and
    // DCS need the receiver's tables.
    List(IDC_AUTO_NOTCH)->addItems(kLevels);
    List(IDC_NOISE_REDUCTION)->addItems(kLevels);
    List(IDC_DEEMPHASIS)->addItems({QStringLiteral("50usec"), QStringLiteral("75usec")});
    for (QComboBox* list : lists) {
        AddLayoutControl(list, true);
    }
    for (const CheckPlace& place : kChecks) {
        auto* check = new QCheckBox(QString::fromLatin1(place.label), this);
        check->setObjectName(QString::number(place.id));
        check->setGeometry(place.rect);
        const int id = place.id;
        ConnectGuarded(check, &QCheckBox::clicked, this,
                       [this, id](bool checked) { Guarded([&] { OnCheckClicked(id, checked); }); });
        AddLayoutControl(check);
    }
}

// Gives null when the control with this id is not a combo box; callers here pass list ids only and
// do not check.
QComboBox* OptionPane::List(int id) const
{
    return qobject_cast<QComboBox*>(Control(id));
}

QCheckBox* OptionPane::Check(int id) const
{
    return qobject_cast<QCheckBox*>(Control(id));
}

// Without a context it returns early: the four lists stay empty and the timer does not start.
void OptionPane::InitPane()
{
    PaneContext* context = Context();
    if (context == nullptr) {
        return;
    }
    const RigCore& rig = context->Rig();
    Fill(List(IDC_CTCSS), OptionPaneRules::CtcssItems(rig));
    Fill(List(IDC_DCS), OptionPaneRules::DcsItems(rig));
    Fill(List(IDC_CW_PITCH), OptionPaneRules::CwPitchItems());
    Fill(List(IDC_SCRAMBLE), OptionPaneRules::ScrambleItems());
    // The first entry is only a starting display. The actual settings appear with Refresh.
    for (const ListPlace& place : kLists) {
        Select(List(place.id), 0);
    }
    SetTimer(IDT_PANE_STATE, kPaneStateMs);
}

// Sends one command for the chosen entry. Without a context or link nothing is sent, and the list
// goes on showing the choice until it is next updated.
void OptionPane::OnListChosen(int id, int index)
{
    PaneContext* context = Context();
    if (context == nullptr || index < 0 || !context->Rig().State().link.connected) {
        return;
    }
    RigCore& rig = context->Rig();
    switch (id) {
    case IDC_CTCSS:
        rig.Gains().SetCtcss(index);
        break;
    case IDC_DCS:
        rig.Gains().SetDcs(index);
        break;
    case IDC_CW_PITCH:
        // The entry's index is not the value the receiver takes, so the rules convert it. Most
        // other lists pass the index as it is.
        rig.Options().SetCwPitch(OptionPaneRules::CwPitchOf(index));
        break;
    case IDC_AUTO_NOTCH:
        rig.Options().SetAutoNotch(index);
        break;
    case IDC_DEEMPHASIS:
        rig.Options().SetDeemphasis(index);
        break;
    case IDC_NOISE_REDUCTION:
        rig.Options().SetNoiseReduction(index);
        break;
    case IDC_SCRAMBLE:
        // The entry's text is the frequency in Hz as ScrambleItems wrote it, so the number is read
        // back from there rather than computed from the index.
        rig.Options().SetScrambleFrequency(List(IDC_SCRAMBLE)->itemText(index).toInt());
        break;
    default:
        break;
    }
}

void OptionPane::OnCheckClicked(int id, bool checked)
{
    PaneContext* context = Context();
    if (context == nullptr) {
        return;
    }
    // Arming the recording is the view's own business: it needs no receiver.
    if (id == IDC_LINE_IN) {
        context->PostToView(checked ? UM_AUTO_REC_ARM : UM_AUTO_REC_DISARM, 0);
        return;
    }
    RigCore& rig = context->Rig();
    if (!rig.State().link.connected) {
        return;
    }
    // Some setters take a number and others a bool, hence both forms below.
    const int on = checked ? 1 : 0;
    switch (id) {
    case IDC_SCRAMBLE_ON:
        rig.Options().SetScrambleOn(checked);
        break;
    case IDC_NB:
        rig.Options().SetNoiseBlanker(on);
        break;
    case IDC_AFC:
        rig.Options().SetAfc(on);
        break;
    case IDC_DTMF:
        rig.Options().SetDtmf(checked);
        break;
    case IDC_PRESEL:
        rig.Options().SetPreselector(on);
        break;
    case IDC_VIDEO:
        rig.Options().SetVideo(on);
        break;
    case IDC_VIDEO_IF:
        rig.Options().SetVideoIfDirection(on);
        break;
    default:
        break;
    }
}

// Runs every 700 ms after InitPane. While the link is down, the controls keep their last enabled
// state.
void OptionPane::OnTimer(int)
{
    PaneContext* context = Context();
    if (context == nullptr || !context->Rig().State().link.connected) {
        return;
    }
    const RigCore& rig = context->Rig();
    const OptionPaneEnables enables = OptionPaneRules::Enables(rig);
    // Tone squelch, DTMF and the video options need the selected side at or above the main band's
    // lower limit.
    for (const int id : {IDC_CTCSS, IDC_DCS}) {
        List(id)->setEnabled(enables.aboveSplit);
    }
    for (const int id : {IDC_DTMF, IDC_VIDEO, IDC_VIDEO_IF}) {
        Check(id)->setEnabled(enables.aboveSplit);
    }
    // The preselector is the opposite case: it is offered only below that limit.
    Check(IDC_PRESEL)->setEnabled(!enables.aboveSplit);
    QComboBox* pitch = List(IDC_CW_PITCH);
    pitch->setEnabled(enables.cwPitch);
    // The user's choice in an open list is not taken away under the mouse.
    if (!pitch->view()->isVisible()) {
        Select(pitch, OptionPaneRules::CwPitchIndex(rig.State().settings.cwPitch));
    }
    Check(IDC_AFC)->setEnabled(enables.afc);
    List(IDC_DEEMPHASIS)->setEnabled(enables.deemphasis);
    Check(IDC_SCRAMBLE_ON)->setEnabled(enables.scrambleOn);
}

// Works without a link as well, because it reads only stored state. The selected entries must
// exist by then, so InitPane has to run first; in an unfilled list the selection is just cleared.
void OptionPane::Refresh()
{
    PaneContext* context = Context();
    if (context == nullptr) {
        return;
    }
    const OptionPaneValues values = OptionPaneRules::Values(context->Rig());
    Select(List(IDC_CTCSS), values.ctcss);
    Select(List(IDC_DCS), values.dcs);
    Select(List(IDC_CW_PITCH), values.cwPitch);
    Select(List(IDC_AUTO_NOTCH), values.autoNotch);
    Select(List(IDC_SCRAMBLE), values.scramble);
    Select(List(IDC_DEEMPHASIS), values.deemphasis);
    Select(List(IDC_NOISE_REDUCTION), values.noiseReduction);
    SetChecked(Check(IDC_PRESEL), values.preselector);
    SetChecked(Check(IDC_AFC), values.afc);
    SetChecked(Check(IDC_NB), values.noiseBlanker);
    SetChecked(Check(IDC_VIDEO), values.video);
    // The one value that comes from the view's state and not from the receiver, matching the way
    // OnCheckClicked posts it to the view.
    SetChecked(Check(IDC_LINE_IN), context->State().autoRecArmed);
    SetChecked(Check(IDC_DTMF), values.dtmf);
    SetChecked(Check(IDC_SCRAMBLE_ON), values.scrambleOn);
}

// The message goes on to the base class even after a refresh, so the base's own handling still
// takes place.
bool OptionPane::WindowProc(const PostedMessage& msg)
{
    if (msg.Message() == UM_REFRESH) {
        Refresh();
    }
    return FloatingPane::WindowProc(msg);
}
