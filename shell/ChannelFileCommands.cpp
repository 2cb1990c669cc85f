#include "shell/ChannelFileCommands.h"

#include <QFileInfo>

#include "controllers/Desk.h"
#include "controllers/DeskServices.h"
#include "controllers/DeskWindows.h"
#include "controllers/RunMode.h"
#include "controllers/ViewState.h"
#include "data/ChannelDocument.h"
#include "platform/ui/WildcardFileDialog.h"
#include "receiver/ModelTable.h"
#include "receiver/RigCore.h"

ChannelFileCommands::ChannelFileCommands(Desk& desk, DeskServices& services, DeskWindows& windows,
                                         QWidget& view)
    : desk_(desk), services_(services), doc_(desk.Doc()), state_(desk.State()), rig_(desk.Rig()),
      windows_(windows), view_(view)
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
        services_.MessageBox(message);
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
        // The name to keep or to change, not a pattern to type over. Lists that were not read
        // from the document's file get a new name: kept, that name would replace all it holds.
        const QString path = QString::fromStdString(doc_.channelFilePath);
        if (!doc_.holdsFile) {
            name = QString::fromLatin1(ChannelDocument::kUntitledName);
        } else {
            name = doc_.untitled ? QFileInfo(path).fileName() : path;
        }
    }
    auto dialog = std::make_unique<WildcardFileDialog>(
        &view_, save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen,
        QString::fromStdString(state_.programFolder), filter, QStringLiteral("qxc"), name);
    if (save) {
        dialog->confirmReplace = [this](const QString& path) {
            return services_.MessageBox(doc_.ReplaceQuestion(path.toStdString()),
                                        MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) == IDYES;
        };
    }
    return dialog;
}

bool ChannelFileCommands::OnFileSave()
{
    // Lists that were not read from the file (a start without a receiver or the end of a
    // connection emptied them) would replace all it holds: they go under a name the user
    // chooses, and the dialog asks before it overwrites.
    if (doc_.untitled || !doc_.holdsFile) {
        return OnFileSaveAs();
    }
    std::string message;
    if (!doc_.Save(&message)) {
        services_.MessageBox(message);
        return false;
    }
    windows_.TitleChanged();
    return SaveDatabaseWhileDisconnected();
}

bool ChannelFileCommands::OnFileSaveAs()
{
    const QString path = ChannelFileDialog(true)->Choose();
    if (path.isEmpty()) {
        return false;
    }
    std::string message;
    if (!doc_.SaveAs(path.toStdString(), &message)) {
        services_.MessageBox(message);
        return false;
    }
    windows_.TitleChanged();
    return SaveDatabaseWhileDisconnected();
}

bool ChannelFileCommands::SaveDatabaseWhileDisconnected()
{
    // Connected, the end of the connection writes the database file; disconnected, nothing
    // would, and the next connect reads it back over the list.
    if (state_.runMode != RUN_OFF || !desk_.Lists().Table(LIST_DATABASE).IsModified()) {
        return true;
    }
    return desk_.SaveDatabaseFile();
}

bool ChannelFileCommands::SaveModified()
{
    const auto ask = [this](const std::string& question) {
        switch (services_.MessageBox(question, MB_YESNOCANCEL)) {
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
