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

    static const char* Title(Kind kind);
    static const char* ColumnNames(Kind kind);

    // The file's text for the list as it is (after the Memory export's bank and channel
    // normalisation).
    static std::string Format(Kind kind, ViewLists& lists);

    // Writes the file; the list's modified flag stays as it was. False when it cannot be
    // written (error gets the reason).
    static bool Export(Kind kind, ViewLists& lists, const std::string& path,
                       std::string* error = nullptr);

    // Database and Log rows merge by frequency, Memory rows are appended; the derived
    // columns are refilled. False ("Import Error" for the user) when the file cannot be read
    // or is of another kind; the list is then unchanged.
    static bool Import(Kind kind, ViewLists& lists, const std::string& path);
};
