#include "shell/CsvCommands.h"

#include "controllers/CommandIds.h"
#include "data/ListIndex.h"
#include "platform/ui/MessageBoxService.h"
#include "platform/ui/WildcardFileDialog.h"
#include "shell/DialogUnits.h"
#include "shell/ListArea.h"
#include "shell/MainView.h"

CsvCommands::CsvCommands(MainView& view) : view_(view)
{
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
    const std::string file = DialogUnits::Bytes(path);
    std::string error;
    if (!CsvTransfer::Export(kind, view_.Desk().Lists(), file, &error)) {
        AfxMessageBox(DialogUnits::Text("Save Error: " + file + " (" + error + ")"));
    }
}

void CsvCommands::Import(CsvTransfer::Kind kind)
{
    const QString path = chooseFile(false, {});
    if (path.isEmpty()) {
        return;
    }
    const bool read = CsvTransfer::Import(kind, view_.Desk().Lists(), DialogUnits::Bytes(path));
    if (!read) {
        AfxMessageBox(QString::fromUtf8(kImportError));
    }
    // The Database list is shown either way; the others only when they took the file.
    if (kind == CsvTransfer::DATABASE) {
        view_.Area().SelectList(LIST_DATABASE);
    } else if (read) {
        view_.Area().SelectList(kind == CsvTransfer::MEMORY ? LIST_MEMORY : LIST_LOG);
    }
}

void CsvCommands::OnExportDatabase()
{
    Export(CsvTransfer::DATABASE, DialogUnits::Text(view_.Desk().State().programFolder));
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

bool CsvCommands::HandlesCommand(unsigned id)
{
    return id >= ID_FILE_EXPORT_LOG && id <= ID_FILE_IMPORT_MEMORY;
}

bool CsvCommands::OnCommand(unsigned id)
{
    switch (id) {
    case ID_FILE_EXPORT_DATABASE:
        OnExportDatabase();
        return true;
    case ID_FILE_IMPORT_DATABASE:
        OnImportDatabase();
        return true;
    case ID_FILE_EXPORT_MEMORY:
        OnExportMemory();
        return true;
    case ID_FILE_IMPORT_MEMORY:
        OnImportMemory();
        return true;
    case ID_FILE_EXPORT_LOG:
        OnExportLog();
        return true;
    case ID_FILE_IMPORT_LOG:
        OnImportLog();
        return true;
    default:
        return false;
    }
}
