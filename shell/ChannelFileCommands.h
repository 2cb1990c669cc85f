#pragma once

#include <QString>

#include <memory>

class ChannelDocument;
class Desk;
class DeskServices;
class DeskWindows;
class QWidget;
class RigCore;
class WildcardFileDialog;
struct ViewState;

// The File menu's commands on the channel data file: New, Open (and a recent file), Save and
// Save As, and the question whether to save changes first.
class ChannelFileCommands
{
public:
    ChannelFileCommands(Desk& desk, DeskServices& services, DeskWindows& windows, QWidget& view);

    void OnFileNew();
    void OnFileOpen();
    // A file of the recent-file list, opened as File > Open opens the file chosen.
    void OnOpenRecentFile(const QString& path);
    // Also while disconnected: the lists to the channel data file (Save As when they do not
    // hold it) and then, disconnected, a modified Database list to the database file. False
    // when the user cancelled or a file could not be written (that was shown).
    bool OnFileSave();
    bool OnFileSaveAs();
    // "Save changes to %s ?" when a list is modified or the document is untitled: false when
    // the user cancelled (or a save the user asked for did not happen).
    bool SaveModified();

    // The open or save dialog of the channel data file: "*.qxc" files under the receiver's
    // model name, ".qxc" added to a name typed without an extension. Open starts in the
    // program folder with the pattern; Save As proposes the document's own name, in its folder
    // once it has a file of the user's choosing, or "untitle.qxc" in the program folder while
    // the lists were not read from the document's file; before it replaces a file it asks,
    // counting the channels the replace loses.
    std::unique_ptr<WildcardFileDialog> ChannelFileDialog(bool save);
    // The document's file name (empty while it has none).
    QString DocumentTitle() const;

private:
    void OpenChannelFile(const QString& path);
    bool SaveDatabaseWhileDisconnected();

    Desk& desk_;
    DeskServices& services_;
    ChannelDocument& doc_;
    const ViewState& state_;
    const RigCore& rig_;
    DeskWindows& windows_;
    QWidget& view_;
};
