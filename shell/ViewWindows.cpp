#include "shell/ViewWindows.h"

#include <QAbstractButton>
#include <QFileDialog>

#include "panes/BandScopeDisplay.h"
#include "panes/FftControlPane.h"
#include "platform/ui/PostedMessage.h"
#include "shell/ListArea.h"
#include "shell/MainView.h"
#include "shell/PaneSet.h"
#include "shell/SdCloneFileDialog.h"

namespace {

QString WindowText(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

void ViewWindows::LeaveDualBand()
{
    // Hiding the HF panel switches dual band off; switching it here as well sent it twice.
    view_.Session().OnDualBand();
}

void ViewWindows::PostPanelsRefresh()
{
    panes_.PostPanelsRefresh();
}

void ViewWindows::PostFftPaneRefresh()
{
    PostedMessage::Post(panes_.Pane<FftControlPane>(), UM_REFRESH);
}

void ViewWindows::EnableViewControls(bool enable)
{
    view_.Area().EnableControls(enable);
}

void ViewWindows::HideAllPanes()
{
    panes_.HideAll();
}

void ViewWindows::RepaintView()
{
    view_.repaint();
}

void ViewWindows::RefreshList()
{
    view_.Area().RefreshList();
}

void ViewWindows::ShowLinkStatus(const std::string& text)
{
    emit view_.LinkStatusChanged(WindowText(text));
}

bool ViewWindows::SaveModifiedLists()
{
    if (!view_.Desk().Lists().AnyModified()) {
        return true;
    }
    return view_.Files().SaveModified();
}

void ViewWindows::InvalidateView()
{
    view_.update();
}

void ViewWindows::UpdateTitle()
{
    emit view_.TitleChanged();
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
    panes_.Gather();
}

void ViewWindows::RefillList()
{
    view_.Area().FillList();
}

void ViewWindows::ShowConnectedPanes()
{
    panes_.ShowConnected();
}

void ViewWindows::ShowMemoryList()
{
    view_.Area().SelectList(LIST_MEMORY);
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
    QFileDialog dialog(&view_, QString(), WindowText(view_.Desk().State().programFolder),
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
    const QWidget* pane = panes_.PaneWindow(SLOT_IQ);
    if (pane == nullptr) {
        return false;
    }
    const auto* check = pane->findChild<QAbstractButton*>(QString::fromLatin1(kIqAutoCheckId));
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
    view_.Spectrum()->InvalidateSpectrum();
}

void ViewWindows::InvalidateWaterfall()
{
    view_.Spectrum()->InvalidateWaterfall();
}

int ViewWindows::SpectrumHeight()
{
    return view_.Spectrum()->Geometry().AreaHeight();
}

void ViewWindows::PostOptionPaneRefresh()
{
    panes_.PostToPane(SLOT_OPTION, UM_REFRESH);
}

void ViewWindows::TitleChanged()
{
    emit view_.TitleChanged();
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
