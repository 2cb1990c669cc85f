#pragma once

#include <string>

class ViewLists;

// CSV export and import of the Database, Memory and Log lists. Each file starts with its
// kind's quoted title line, so an import takes only a file of its own kind.
class CsvTransfer
{
public:
    enum Kind
    {
        DATABASE,
        MEMORY,
        LOG
    };

    // The file's text for the list as it is. The Memory file writes Bank as "%02d" and Channel
    // as "%03d" of their numbers, and an empty one empty (a row without a bank has no copy in
    // the receiver, and must not come to name one); the list itself keeps its cells.
    static std::string Format(Kind kind, const ViewLists& lists);

    // Writes the file; the list and its modified flag stay as they were. False when it cannot
    // be written (error gets the reason).
    static bool Export(Kind kind, const ViewLists& lists, const std::string& path,
                       std::string* error = nullptr);

    // Database and Log rows merge by frequency, Memory rows are appended (their bank and
    // channel formatted as in the file); the derived columns are refilled. A Database list the
    // import changed counts as modified. False ("Import Error" for the user) when the file
    // cannot be read or is of another kind; the list is then unchanged.
    static bool Import(Kind kind, ViewLists& lists, const std::string& path);
};
