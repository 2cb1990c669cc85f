#pragma once

#include <QString>

#include <functional>

#include "data/CsvTransfer.h"

class DeskServices;
class ListArea;
class QWidget;
class ViewLists;
struct ViewState;

// The File menu's CSV commands: the Database, Memory and Log lists written to and merged from
// CSV files chosen in the file dialog; an import shows the list it read into.
class CsvCommands
{
public:
    CsvCommands(ViewLists& lists, const ViewState& state, ListArea& area, DeskServices& services,
                QWidget& view);

    void OnExportDatabase();
    void OnImportDatabase();
    void OnExportMemory();
    void OnImportMemory();
    void OnExportLog();
    void OnImportLog();

    // The file dialog (save or open, starting in folder; an empty folder is the working
    // folder): the chosen path, empty when cancelled. A seam for tests.
    std::function<QString(bool save, const QString& folder)> chooseFile;

private:
    void Export(CsvTransfer::Kind kind, const QString& folder = {});
    void Import(CsvTransfer::Kind kind);

    ViewLists& lists_;
    const ViewState& state_;
    ListArea& area_;
    DeskServices& services_;
    QWidget& view_;
};
