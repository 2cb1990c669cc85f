/*
 * Carries lists to and from CSV files: six menu handlers each name a kind of list and go through
 * one shared Export or Import. Both ask chooseFile for a path, stop quietly when it is empty, and
 * hand the path to CsvTransfer as bytes. A failure ends in a message box, and an import then
 * decides which list area_ shows.
 */
#include "shell/CsvCommands.h"

#include "controllers/DeskServices.h"
#include "controllers/ViewState.h"
#include "data/ListIndex.h"
#include "data/ViewLists.h"
#include "platform/ui/WildcardFileDialog.h"
#include "shell/DialogUnits.h"
#include "shell/ListArea.h"

CsvCommands::CsvCommands(ViewLists& lists, const ViewState& state, ListArea& area,
                         DeskServices& services, QWidget& view)
    : lists_(lists), state_(state), area_(area), services_(services), view_(view)
{
    // The lambda keeps this and reads view_ only when called, so the object must stay where it was
    // built.
    chooseFile = [this](bool save, const QString& folder) {
        WildcardFileDialog dialog(
            view_.window(), save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen, folder,
            QStringLiteral("(*.csv)"), QStringLiteral("csv"), QStringLiteral("*.csv"));
        return dialog.Choose();
    };
}

void CsvCommands::Export(CsvTransfer::Kind kind, const QString& folder)
{
    const QString path = chooseFile(true, folder);
    if (path.isEmpty()) {
        return;
    }
    // One byte string serves both the transfer and the error text.
    const std::string file = DialogUnits::Bytes(path);
    std::string error;
    if (!CsvTransfer::Export(kind, lists_, file, &error)) {
        services_.MessageBox("Save Error: " + file + " (" + error + ")");
    }
}

void CsvCommands::Import(CsvTransfer::Kind kind)
{
    const QString path = chooseFile(false, {});
    if (path.isEmpty()) {
        return;
    }
    const bool read = CsvTransfer::Import(kind, lists_, DialogUnits::Bytes(path));
    if (!read) {
        services_.MessageBox("Import Error");
    }
    // The Database list is shown either way; the others only when they took the file.
    if (kind == CsvTransfer::DATABASE) {
        area_.SelectList(LIST_DATABASE);
    } else if (read) {
        area_.SelectList(kind == CsvTransfer::MEMORY ? LIST_MEMORY : LIST_LOG);
    }
}

void CsvCommands::OnExportDatabase()
{
    // Only the Database export starts in programFolder; the other commands pass an empty folder.
    Export(CsvTransfer::DATABASE, DialogUnits::Text(state_.programFolder));
}

void CsvCommands::OnImportDatabase()
{
    Import(CsvTransfer::DATABASE);
}

void CsvCommands::OnExportMemory()
{
    Export(CsvTransfer::MEMORY);
}

void CsvCommands::OnImportMemory()
{
    Import(CsvTransfer::MEMORY);
}

void CsvCommands::OnExportLog()
{
    Export(CsvTransfer::LOG);
}

void CsvCommands::OnImportLog()
{
    Import(CsvTransfer::LOG);
}
