/*
 * Turns the desk's requests into actions on the main view, its list area, pane set and band scope,
 * and into modal file dialogs whose answers go back as return values. The only things held are the
 * view reference and two callbacks, through which title and link status changes reach their
 * listener. Both callbacks must be set before the first such change, since calling an empty
 * std::function throws std::bad_function_call.
 */
#include "shell/ViewWindows.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>

#include "controllers/Desk.h"
#include "panes/BandScopeControlPane.h"
#include "panes/BandScopeDisplay.h"
#include "panes/IqRecordingPane.h"
#include "platform/ui/PostedMessage.h"
#include "shell/ChannelFileCommands.h"
#include "shell/ListArea.h"
#include "shell/MainView.h"
#include "shell/PaneSet.h"
#include "shell/SdCloneFileDialog.h"
#include "shell/SessionCommands.h"

ViewWindows::ViewWindows(MainView& view) : view_(view) {}

void ViewWindows::LeaveDualBand()
{
    // Hiding the HF panel switches dual band off; switching it here as well sent it twice.
    view_.Session().OnDualBand();
}

void ViewWindows::PostPanelsRefresh()
{
    view_.Panes().PostPanelsRefresh();
}

void ViewWindows::PostBandScopeControlPaneRefresh()
{
    view_.Panes().PostToPane(SLOT_BAND_SCOPE_CONTROL, UM_REFRESH);
}

void ViewWindows::EnableViewControls(bool enable)
{
    view_.Area().EnableControls(enable);
}

void ViewWindows::HideAllPanes()
{
    view_.Panes().HideAll();
}

void ViewWindows::RepaintView()
{
    view_.repaint();
    // The view's repaint leaves out the band scope area, which paints every pixel itself.
    view_.BandScope()->repaint();
}

void ViewWindows::RefreshList()
{
    view_.Area().RefreshList();
}

void ViewWindows::ShowLinkStatus(const std::string& text)
{
    linkStatusChanged(QString::fromStdString(text));
}

// With nothing modified the answer is true and the file commands are not called; otherwise it is
// whatever SaveModified returns.
bool ViewWindows::SaveModifiedLists()
{
    if (!view_.Desk().Lists().AnyModified()) {
        return true;
    }
    return view_.Files().SaveModified();
}

bool ViewWindows::DialogOpen()
{
    // Qt keeps the active modal widget for the whole application, so a modal dialog opened by
    // another window counts as well.
    return QApplication::activeModalWidget() != nullptr;
}

void ViewWindows::EndLostConnectionAfterDialogs()
{
    view_.EndLostConnectionAfterDialogs();
}

void ViewWindows::InvalidateView()
{
    view_.update();
}

void ViewWindows::UpdateTitle()
{
    titleChanged();
    // The span slider's range follows the receiver identified.
    if (view_.Panes().Pane<BandScopeControlPane>() != nullptr) {
        // The pane may be absent, so it is looked up afresh at each call and its range is set only
        // when it is found.
        view_.Panes().Pane<BandScopeControlPane>()->SetSpanRange();
    }
}

void ViewWindows::RestoreWindowPlaces()
{
    view_.Panes().RestorePlaces();
}

void ViewWindows::ArrangePanes()
{
    view_.Panes().ArrangeFirstStart();
}

void ViewWindows::RefillList()
{
    view_.Area().FillList();
}

void ViewWindows::ShowConnectedPanes()
{
    view_.Panes().ShowConnected();
}

void ViewWindows::ShowMemoryList()
{
    view_.Area().SelectList(LIST_MEMORY);
}

void ViewWindows::StopIqPane()
{
    view_.Panes().StopIqPane();
}

void ViewWindows::PostCloseMainWindow()
{
    if (QWidget* mainWindow = view_.Panes().PaneWindow(SLOT_MAIN_WINDOW)) {
        // Queued, so the window closes from the event loop once the calling code has returned; a
        // direct call would run the close handling in the middle of that code.
        QMetaObject::invokeMethod(mainWindow, &QWidget::close, Qt::QueuedConnection);
    }
}

// Runs a modal dialog that starts in the program folder. exec spins its own event loop, so timers
// and queued calls still run while the user chooses, and state read before the call may have
// changed after it. No value means cancelled or no usable path.
std::optional<std::string> ViewWindows::ChooseRestoreFile()
{
    QFileDialog dialog(&view_, QString(),
                       QString::fromStdString(view_.Desk().State().programFolder),
                       QStringLiteral("Send Backup File(*.txt)"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // This mode lets the user pick a single file that exists, so the first entry below is the
    // whole choice.
    dialog.setFileMode(QFileDialog::ExistingFile);
    // A name typed without an extension means the .txt file of that name.
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    const QString path = dialog.selectedFiles().constFirst();
    if (path.isEmpty()) {
        return std::nullopt;
    }
    return path.toStdString();
}

// An accepted dialog gives the name left in selectedName, and a cancelled one gives no value, so
// the caller can tell cancelling apart from an accepted empty name.
std::optional<std::string> ViewWindows::ChooseCloneFile(const std::vector<std::string>& names)
{
    SdCloneFileDialog dialog(view_.Services(), &view_);
    dialog.cloneNames = names;
    dialog.OnInitDialog();
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.selectedName;
}

// The check box itself holds the setting. Its object name is the control's number written as text,
// and false covers a missing pane, a missing button and a cleared box alike.
bool ViewWindows::IqAutoRecording()
{
    const IqRecordingPane* pane = view_.Panes().Pane<IqRecordingPane>();
    if (pane == nullptr) {
        return false;
    }
    const auto* check =
        pane->findChild<QAbstractButton*>(QString::number(IqRecordingPane::kAutoId));
    return check != nullptr && check->isChecked();
}

void ViewWindows::PostIqAutoRec(int start)
{
    view_.Panes().PostToPane(SLOT_IQ, UM_IQ_AUTO_REC, static_cast<WParam>(start));
}

void ViewWindows::PostMainPanelRefresh()
{
    view_.Panes().PostToPane(SLOT_MAIN_PANEL, UM_REFRESH);
}

void ViewWindows::InvalidateBandScope()
{
    view_.BandScope()->InvalidateBandScope();
}

void ViewWindows::InvalidateWaterfall()
{
    view_.BandScope()->InvalidateWaterfall();
}

int ViewWindows::BandScopeHeight()
{
    return view_.BandScope()->Geometry().AreaHeight();
}

void ViewWindows::PostOptionPaneRefresh()
{
    view_.Panes().PostToPane(SLOT_OPTION, UM_REFRESH);
}

void ViewWindows::TitleChanged()
{
    titleChanged();
}

WorkArea ViewWindows::DesktopWorkArea()
{
    return PaneSet::DesktopWorkArea();
}

void ViewWindows::RecordWindowPlaces()
{
    view_.Panes().RecordPlaces();
}

void ViewWindows::RestoreIqFolder()
{
    view_.Panes().RestoreIqFolder();
}

void ViewWindows::PostToView(unsigned message)
{
    PostedMessage::Post(&view_, message);
}
