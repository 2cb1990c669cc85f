#pragma once

#include <string>

class DataTable;

// The database file "database.qxd": the Database list, one "Frequency,Mode,Memo," line a row.
class DatabaseFile
{
public:
    // Empties the list and reads the file into it, frequencies as "%011.6f". False when the
    // file cannot be read (the list stays empty). Leaves the modified flag clear.
    static bool Load(const std::string& path, DataTable& database);

    // Writes the list (never half: a failed write leaves the old file); clears the flag on
    // success.
    static bool Save(const std::string& path, DataTable& database, std::string* error = nullptr);
};
