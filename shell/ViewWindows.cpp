#include "shell/ViewWindows.h"

#include <QAbstractButton>
#include <QFileDialog>

#include "controllers/Desk.h"
#include "panes/BandScopeDisplay.h"
#include "panes/FftControlPane.h"
#include "panes/IqRecordingPane.h"
#include "platform/ui/PostedMessage.h"
#include "shell/ChannelFileCommands.h"
#include "shell/ListArea.h"
#include "shell/PaneSet.h"
#include "shell/SdCloneFileDialog.h"
#include "shell/SessionCommands.h"

ViewWindows::ViewWindows(QWidget& view, Desk& desk, PaneSet& panes, ListArea& area,
                         BandScopeDisplay& spectrum, ChannelFileCommands& files,
                         SessionCommands& session)
    : view_(view), desk_(desk), panes_(panes), area_(area), spectrum_(spectrum), files_(files),
      session_(session)
{
}

void ViewWindows::LeaveDualBand()
{
    // Hiding the HF panel switches dual band off; switching it here as well sent it twice.
    session_.OnDualBand();
}

void ViewWindows::PostPanelsRefresh()
{
    panes_.PostPanelsRefresh();
}

void ViewWindows::PostFftPaneRefresh()
{
    panes_.PostToPane(SLOT_FFT, UM_REFRESH);
}

void ViewWindows::EnableViewControls(bool enable)
{
    area_.EnableControls(enable);
}

void ViewWindows::HideAllPanes()
{
    panes_.HideAll();
}

void ViewWindows::RepaintView()
{
    view_.repaint();
    // The view's repaint leaves out the spectrum area, which paints every pixel itself.
    spectrum_.repaint();
}

void ViewWindows::RefreshList()
{
    area_.RefreshList();
}

void ViewWindows::ShowLinkStatus(const std::string& text)
{
    linkStatusChanged(QString::fromStdString(text));
}

bool ViewWindows::SaveModifiedLists()
{
    if (!desk_.Lists().AnyModified()) {
        return true;
    }
    return files_.SaveModified();
}

void ViewWindows::InvalidateView()
{
    view_.update();
}

void ViewWindows::UpdateTitle()
{
    titleChanged();
    // The span slider's range follows the receiver identified.
    if (panes_.Pane<FftControlPane>() != nullptr) {
        panes_.Pane<FftControlPane>()->SetSpanRange();
    }
}

void ViewWindows::RestoreWindowPlaces()
{
    panes_.RestorePlaces();
}

void ViewWindows::ArrangePanes()
{
    panes_.ArrangeFirstStart();
}

void ViewWindows::RefillList()
{
    area_.FillList();
}

void ViewWindows::ShowConnectedPanes()
{
    panes_.ShowConnected();
}

void ViewWindows::ShowMemoryList()
{
    area_.SelectList(LIST_MEMORY);
}

void ViewWindows::StopIqPane()
{
    panes_.StopIqPane();
}

void ViewWindows::PostCloseMainWindow()
{
    if (QWidget* mainWindow = panes_.PaneWindow(SLOT_MAIN_WINDOW)) {
        QMetaObject::invokeMethod(mainWindow, &QWidget::close, Qt::QueuedConnection);
    }
}

std::optional<std::string> ViewWindows::ChooseRestoreFile()
{
    QFileDialog dialog(&view_, QString(), QString::fromStdString(desk_.State().programFolder),
                       QStringLiteral("Send Backup File(*.txt)"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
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

std::optional<std::string> ViewWindows::ChooseCloneFile(const std::vector<std::string>& names)
{
    SdCloneFileDialog dialog(&view_);
    dialog.cloneNames = names;
    dialog.OnInitDialog();
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.selectedName;
}

bool ViewWindows::IqAutoRecording()
{
    const IqRecordingPane* pane = panes_.Pane<IqRecordingPane>();
    if (pane == nullptr) {
        return false;
    }
    const auto* check =
        pane->findChild<QAbstractButton*>(QString::number(IqRecordingPane::kAutoId));
    return check != nullptr && check->isChecked();
}

void ViewWindows::PostIqAutoRec(int start)
{
    panes_.PostToPane(SLOT_IQ, UM_IQ_AUTO_REC, static_cast<WParam>(start));
}

void ViewWindows::PostMainPanelRefresh()
{
    panes_.PostToPane(SLOT_MAIN_PANEL, UM_REFRESH);
}

void ViewWindows::InvalidateSpectrum()
{
    spectrum_.InvalidateSpectrum();
}

void ViewWindows::InvalidateWaterfall()
{
    spectrum_.InvalidateWaterfall();
}

int ViewWindows::SpectrumHeight()
{
    return spectrum_.Geometry().AreaHeight();
}

void ViewWindows::PostOptionPaneRefresh()
{
    panes_.PostToPane(SLOT_OPTION, UM_REFRESH);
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
    panes_.RecordPlaces();
}

void ViewWindows::RestoreIqFolder()
{
    panes_.RestoreIqFolder();
}

void ViewWindows::PostToView(unsigned message)
{
    PostedMessage::Post(&view_, message);
}
