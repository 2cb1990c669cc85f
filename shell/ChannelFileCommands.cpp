#include "shell/ChannelFileCommands.h"

#include <QFileInfo>

#include "controllers/DeskWindows.h"
#include "controllers/RunMode.h"
#include "controllers/ViewState.h"
#include "data/ChannelDocument.h"
#include "platform/ui/MessageBoxService.h"
#include "platform/ui/WildcardFileDialog.h"
#include "receiver/ModelTable.h"
#include "receiver/RigCore.h"

ChannelFileCommands::ChannelFileCommands(ChannelDocument& doc, const ViewState& state,
                                         const RigCore& rig, DeskWindows& windows, QWidget& view)
    : doc_(doc), state_(state), rig_(rig), windows_(windows), view_(view)
{
}

void ChannelFileCommands::OnFileNew()
{
    if (!SaveModified()) {
        return;
    }
    doc_.New();
    windows_.RefillList();
    windows_.TitleChanged();
}

void ChannelFileCommands::OnFileOpen()
{
    if (!SaveModified()) {
        return;
    }
    const QString path = ChannelFileDialog(false)->Choose();
    if (path.isEmpty()) {
        return;
    }
    OpenChannelFile(path);
}

void ChannelFileCommands::OnOpenRecentFile(const QString& path)
{
    if (!SaveModified()) {
        return;
    }
    OpenChannelFile(path);
}

void ChannelFileCommands::OpenChannelFile(const QString& path)
{
    std::string message;
    if (!doc_.Open(path.toStdString(), &message)) {
        AfxMessageBox(QString::fromStdString(message));
        return;
    }
    windows_.RefillList();
    windows_.TitleChanged();
}

std::unique_ptr<WildcardFileDialog> ChannelFileCommands::ChannelFileDialog(bool save)
{
    const QString filter =
        QString::fromUtf8(ModelTable::Row(rig_.State().link.model).name) + " Rxdesk(*.qxc)";
    QString name = QStringLiteral("*.qxc");
    if (save) {
        // The name to keep or to change, not a pattern to type over.
        const QString path = QString::fromStdString(doc_.channelFilePath);
        name = doc_.untitled ? QFileInfo(path).fileName() : path;
    }
    return std::make_unique<WildcardFileDialog>(
        &view_, save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen,
        QString::fromStdString(state_.programFolder), filter, QStringLiteral("qxc"), name);
}

bool ChannelFileCommands::OnFileSave()
{
    // Saving needs the lists a connection filled.
    if (state_.runMode == RUN_OFF) {
        return true;
    }
    if (doc_.untitled) {
        return OnFileSaveAs();
    }
    std::string message;
    if (!doc_.Save(&message)) {
        AfxMessageBox(QString::fromStdString(message));
        return false;
    }
    windows_.TitleChanged();
    return true;
}

bool ChannelFileCommands::OnFileSaveAs()
{
    if (state_.runMode == RUN_OFF) {
        return true;
    }
    const QString path = ChannelFileDialog(true)->Choose();
    if (path.isEmpty()) {
        return false;
    }
    std::string message;
    if (!doc_.SaveAs(path.toStdString(), &message)) {
        AfxMessageBox(QString::fromStdString(message));
        return false;
    }
    windows_.TitleChanged();
    return true;
}

bool ChannelFileCommands::SaveModified()
{
    const auto ask = [](const std::string& question) {
        switch (AfxMessageBox(QString::fromStdString(question), MB_YESNOCANCEL)) {
        case IDYES:
            return ChannelDocument::Answer::Yes;
        case IDNO:
            return ChannelDocument::Answer::No;
        default:
            return ChannelDocument::Answer::Cancel;
        }
    };
    return doc_.SaveModified(ask, [this] { return OnFileSave(); }) != -1;
}

QString ChannelFileCommands::DocumentTitle() const
{
    return QFileInfo(QString::fromStdString(doc_.channelFilePath)).fileName();
}
