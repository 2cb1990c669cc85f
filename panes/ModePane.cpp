/*
 * Builds a pane of buttons for operations, receive modes and antennas, and keeps them in step with
 * the receiver. Build creates the controls from fixed tables and rectangles and wires each button
 * so that a click hands its id to ModePaneActions::Press. In the other direction, OnTimer derives
 * a ModePaneState from the rig and Apply shows, hides and enables buttons by it. Clicks and timer
 * ticks do nothing while the pane has no context.
 */
#include "panes/ModePane.h"

#include <QGroupBox>
#include <QPushButton>

#include "controllers/DeskServices.h"
#include "panes/EventLoopGuard.h"

namespace {

constexpr QSize kCtrlATemplateDu(150, 233);
constexpr int kCtrlAFontPixels = 11;

struct Place
{
    int id;
    const char* label;
    QRect rect;
};

// The operation buttons: three columns above the mode groups.
constexpr int kOpLeft = 6;
constexpr int kOpWidth = 68;
constexpr int kOpStepX = 72;
constexpr int kOpHeight = 22;
constexpr int kOpStepY = 25;

// Column 2, row 1 gives x = 6 + 2 * 72 = 150 and y = 6 + 25 = 31. Row 3 ends at 103, just above
// the mode group at 106.
constexpr QRect OperationCell(int column, int row)
{
    return QRect(kOpLeft + column * kOpStepX, 6 + row * kOpStepY, kOpWidth, kOpHeight);
}

const Place kOperations[] = {
    {ModePaneActions::IDC_VFO, "VFO", OperationCell(0, 0)},
    {ModePaneActions::IDC_SEARCH, "SEARCH", OperationCell(1, 0)},
    {ModePaneActions::IDC_SCAN, "SCAN", OperationCell(2, 0)},
    {ModePaneActions::IDC_LIST_SCAN, "L.SCAN", OperationCell(0, 1)},
    {ModePaneActions::IDC_SSCAN, "S.SCAN", OperationCell(1, 1)},
    {ModePaneActions::IDC_RAPIX, "RAPIX", OperationCell(2, 1)},
    {ModePaneActions::IDC_MONI, "MONI", OperationCell(0, 2)},
    {ModePaneActions::IDC_PLUS_MEM, "+MEM", OperationCell(1, 2)},
    {ModePaneActions::IDC_PLUS_PASS, "+PASS", OperationCell(2, 2)},
    {ModePaneActions::IDC_OFFSET, "OFFSET", OperationCell(0, 3)},
    {ModePaneActions::IDC_DUAL, "DUAL", OperationCell(1, 3)},
};

// Kept hidden in the last operation cell; not in the re-layout table.
const Place kHidden[] = {
    {ModePaneActions::IDC_PRIO, "PRIO", OperationCell(2, 3)},
    {ModePaneActions::IDC_MEM, "MEM", OperationCell(2, 3)},
    {ModePaneActions::IDC_WSP, "WSP", OperationCell(2, 3)},
};

// The groups are stacked two pixels apart: 106 + 92 = 198, then 200 + 118 = 318. Making one taller
// means moving those below it.
constexpr QRect kModeGroup(4, 106, 217, 92);
constexpr QRect kAutoIfGroup(4, 200, 217, 118);
constexpr QRect kAntennaGroup(4, 320, 217, 52);
constexpr int kGroupTitle = 18;

// A cell of a grid of buttons inside a group.
QRect GroupCell(const QRect& group, int columns, int column, int row)
{
    constexpr int inset = 6;
    constexpr int gap = 3;
    // The division rounds down, so the cells stay inside the group: four columns in a width of 217
    // give (217 - 12 - 9) / 4 = 49.
    const int width = (group.width() - 2 * inset - (columns - 1) * gap) / columns;
    return QRect(group.left() + inset + column * (width + gap),
                 group.top() + kGroupTitle + row * (kOpHeight + gap), width, kOpHeight);
}

} // namespace

ModePane::ModePane(QWidget* owner)
    : FloatingPane(owner, QStringLiteral("Ctrl 2  Mode etc."), kCtrlATemplateDu,
                   ID_WINDOW_CTRL_MODE, true),
      actions_([this](const std::string& text) {
          // Runs when an action reports something, not during construction, so the context is
          // looked up at that moment.
          if (Context() != nullptr) {
              Context()->Services().MessageBox(text);
          }
      })
{
    QFont small = font();
    small.setPixelSize(kCtrlAFontPixels);
    setFont(small);
    Build();
}

void ModePane::Build()
{
    // 3 groups, 11 operations, 24 modes, AUTO, PRG and 4 antennas make 44 entries, the value of
    // kLayoutEntries; keep the two in step.
    std::vector<QWidget*> table;
    table.push_back(MakeGroup(QStringLiteral("Mode"), kModeGroup));
    table.push_back(MakeGroup(QStringLiteral("Mode(Auto IF Band)"), kAutoIfGroup));
    table.push_back(MakeGroup(QStringLiteral("Antenna"), kAntennaGroup));

    // The id is captured by value because a click comes after the loop variable is gone. Returning
    // the button lets the call nest inside push_back.
    const auto wire = [this](QPushButton* button, int id) {
        ConnectGuarded(button, &QPushButton::clicked, this, [this, id] {
            Guarded([&] {
                if (Context() != nullptr) {
                    actions_.Press(*Context(), id);
                }
            });
        });
        return button;
    };
    for (const Place& place : kOperations) {
        table.push_back(
            wire(MakeButton(place.id, QString::fromLatin1(place.label), place.rect), place.id));
    }
    // One counter per group, so each grid fills row by row whatever the order of the table. WAM,
    // reached with autoIf at 5, lands in column 1, row 1.
    int fixedIf = 0;
    int autoIf = 0;
    for (const ModePaneActions::ModeButton& mode : ModePaneActions::kModeButtons) {
        const QRect rect = mode.autoIfBand ? GroupCell(kAutoIfGroup, 4, autoIf % 4, autoIf / 4)
                                           : GroupCell(kModeGroup, 3, fixedIf % 3, fixedIf / 3);
        (mode.autoIfBand ? autoIf : fixedIf) += 1;
        table.push_back(wire(MakeButton(mode.id, QString::fromLatin1(mode.label), rect), mode.id));
    }
    // The 15 automatic IF modes take cells 0 to 14 of the grid, which leaves column 3, row 3 for
    // AUTO.
    table.push_back(wire(MakeButton(ModePaneActions::IDC_AUTO, QStringLiteral("AUTO"),
                                    GroupCell(kAutoIfGroup, 4, 3, 3)),
                         ModePaneActions::IDC_AUTO));
    table.push_back(wire(MakeButton(ModePaneActions::IDC_ANTENNA_PROGRAM, QStringLiteral("PRG"),
                                    GroupCell(kAntennaGroup, 5, 0, 0)),
                         ModePaneActions::IDC_ANTENNA_PROGRAM));
    for (int n = 0; n < 4; ++n) {
        const int id = ModePaneActions::IDC_ANTENNA_1 + n;
        table.push_back(wire(
            MakeButton(id, QString::number(n + 1), GroupCell(kAntennaGroup, 5, n + 1, 0)), id));
    }
    for (const Place& place : kHidden) {
        QPushButton* button =
            wire(MakeButton(place.id, QString::fromLatin1(place.label), place.rect), place.id);
        button->hide();
    }
    // Apply does not touch WSP, so it stays disabled, while antennas 3 and 4 are set again at each
    // state update.
    Button(ModePaneActions::IDC_WSP)->setEnabled(false);
    Button(ModePaneActions::IDC_ANTENNA_1 + 2)->setEnabled(false);
    Button(ModePaneActions::IDC_ANTENNA_1 + 3)->setEnabled(false);
    for (QWidget* control : table) {
        AddLayoutControl(control);
    }
}

QPushButton* ModePane::Button(int id) const
{
    // Gives null when the control is not a push button; the calls in this class use ids that Build
    // has created.
    return qobject_cast<QPushButton*>(Control(id));
}

void ModePane::OnTimer(int)
{
    if (Context() == nullptr) {
        return;
    }
    Guarded([&] { Apply(ModePaneState::Of(Context()->Rig())); });
}

void ModePane::Apply(const ModePaneState& state)
{
    // Visibility and enabling are separate: these three appear together, but only the antennas
    // among them are also enabled or disabled below.
    for (const int id : {ModePaneActions::IDC_RAPIX, ModePaneActions::IDC_ANTENNA_1 + 2,
                         ModePaneActions::IDC_ANTENNA_1 + 3}) {
        Button(id)->setVisible(state.extrasShown);
    }
    for (const int n : {2, 3}) {
        Button(ModePaneActions::IDC_ANTENNA_1 + n)->setEnabled(state.antenna34Enabled);
    }
    for (const int n : {0, 1}) {
        Button(ModePaneActions::IDC_ANTENNA_1 + n)->setEnabled(state.antenna12Enabled);
    }
    // The flags are matched to buttons by position, so modeEnabled must keep the order of
    // kModeButtons and be no longer than it.
    for (std::size_t i = 0; i < state.modeEnabled.size(); ++i) {
        Button(ModePaneActions::kModeButtons[i].id)->setEnabled(state.modeEnabled[i]);
    }
}
