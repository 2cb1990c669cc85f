#pragma once

#include <QString>

#include <functional>

#include "data/CsvTransfer.h"

class MainView;

// The File menu's CSV commands: the Database, Memory and Log lists written to and merged from
// CSV files chosen in the file dialog; an import shows the list it read into.
class CsvCommands
{
public:
    explicit CsvCommands(MainView& view);

    void OnExportDatabase();
    void OnImportDatabase();
    void OnExportMemory();
    void OnImportMemory();
    void OnExportLog();
    void OnImportLog();

    static bool HandlesCommand(unsigned id);
    // False for any other command.
    bool OnCommand(unsigned id);

    // The file dialog (save or open, starting in folder; an empty folder is the working
    // folder): the chosen path, empty when cancelled. A seam for tests.
    std::function<QString(bool save, const QString& folder)> chooseFile;

    static inline const char* const kImportError = "Import Error";

private:
    void Export(CsvTransfer::Kind kind, const QString& folder = {});
    void Import(CsvTransfer::Kind kind);

    MainView& view_;
};
