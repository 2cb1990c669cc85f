#pragma once

#include <string>

class DataTable;

// The database file "database.qxd": the Database list, one "Frequency,Mode,Memo," line a row.
class DatabaseFile
{
public:
    // Empties the list and reads the file into it, frequencies as "%011.6f"; a UTF-8 byte order
    // mark in front is skipped. Leaves the modified flag clear. False when the file cannot be
    // read (the list stays empty), or when it holds UTF-16 text, which is not read: refusal
    // (when given) then gets the reason.
    static bool Load(const std::string& path, DataTable& database, std::string* refusal = nullptr);

    // Writes the list (never half: a failed write leaves the old file); clears the flag on
    // success. A UTF-16 file is never overwritten: with nothing to write it stays as it is,
    // else the save fails.
    static bool Save(const std::string& path, DataTable& database, std::string* error = nullptr);
};
