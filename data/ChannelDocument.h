#pragma once

#include <functional>
#include <string>
#include <string_view>

class ViewLists;

// The channel data file (".qxc") and the document state around it: the current path, whether
// the document is still untitled, and the New / Open / Save / Save As steps below the dialogs.
// Messages for the user are handed back as text; showing them is the caller's part.
class ChannelDocument
{
public:
    enum class Answer
    {
        Yes,
        No,
        Cancel
    };

    // The name of a document that has no file of the user's choosing, in the program folder.
    static constexpr const char* kUntitledName = "untitle.qxc";

    explicit ChannelDocument(ViewLists& lists);

    // Sets the program folder and the default path programFolder + "untitle.qxc".
    void SetProgramFolder(const std::string& folder);
    // The program folder followed by name.
    std::string InProgramFolder(std::string_view name) const;

    // Called while a file loads: 0 once, then 1 for every Memory row with Priority "ON".
    std::function<void(int)> setPriority;

    // Writes the ten sections. On success the ten lists' flags and untitled are cleared; on
    // failure nothing changes and message receives "Save Error: <path> (<reason>)".
    bool SaveChannelFile(const std::string& path, std::string* message = nullptr);
    // The file's text for the lists as they are; a Schedule entry under edit or running is
    // written as it will stand once that is over.
    std::string FormatChannelFile() const;
    // Any of the ten lists the file holds is modified (the Database list is not one of them).
    bool FileListsModified() const;

    // Reads the file into the lists (the lists it fills are emptied first). A file that cannot
    // be read resets the lists, leaves the document untitled, returns false and gives
    // "Create File <path>." in message. So does a file with bytes but no section of this
    // format, with "Read Error: <path> (...)": holdsFile stays false and refusedPath names it,
    // so no save goes over it unasked.
    bool LoadChannelFile(const std::string& path, std::string* message = nullptr);

    // The channels (Memory rows) of the file at path that a save of the lists would not write
    // again: what replacing that file loses. 0 when it cannot be read.
    int ChannelsNotKept(const std::string& path) const;
    // Save As's question before it replaces the file at path: "<name> already exists.", how
    // many channels replacing it loses when it was not read into the lists, "Do you want to
    // replace it?".
    std::string ReplaceQuestion(const std::string& path) const;

    // The file can be read and one of its lines holds "<LOG>".
    static bool ChannelFileHasLog(const std::string& path);

    // Any list's flag is set, or the document is untitled.
    bool IsModified() const;

    // The save question. ask gets "Save changes to <path> ?" and answers; save runs the Save
    // command (Save As when untitled) and returns false when the user cancelled it or it
    // failed. -1 means: do not go on with the close or open.
    int SaveModified(const std::function<Answer(const std::string&)>& ask,
                     const std::function<bool()>& save);

    // File > New after the save question: default lists, default path, untitled.
    void New();
    // File > Open after the save question and the dialog. False when the file is refused
    // ("Open Error: <path>" in message; lists unchanged).
    bool Open(const std::string& path, std::string* message = nullptr);
    // Save to the current path; Save As to a new one, which becomes the current path only
    // once it is written.
    bool Save(std::string* message = nullptr);
    bool SaveAs(const std::string& path, std::string* message = nullptr);

    std::string channelFilePath;
    bool untitled = true;
    // The lists hold what the file at channelFilePath holds, but for the edits since: they were
    // read from it or written to it, and not emptied since. The lists a start without a receiver
    // or the end of a connection leaves are not the file's, so writing them over it would lose
    // whatever it held.
    bool holdsFile = false;
    // A file whose load refused its bytes: only a save the user confirms goes over it.
    std::string refusedPath;

private:
    // The lists are now the file's at path.
    void HoldFile(const std::string& path);

    ViewLists& lists_;
    std::string programFolder_;
};
