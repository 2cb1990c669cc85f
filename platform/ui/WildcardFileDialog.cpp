/*
 * Runs a Qt file dialog in which a typed pattern acts as a filter. Choose blocks in exec(), and
 * accept() decides each time whether the dialog may close: a plain name goes on to Qt, a pattern
 * becomes the selected name filter and the dialog stays open.
 */
#include "platform/ui/WildcardFileDialog.h"

#include <QFileInfo>
#include <QLineEdit>

namespace {

// Qt's own file dialog names its file name box so.
constexpr const char* kFileNameBox = "fileNameEdit";

} // namespace

WildcardFileDialog::WildcardFileDialog(QWidget* parent, AcceptMode mode, const QString& folder,
                                       const QString& filter, const QString& defaultSuffix,
                                       const QString& initialName)
    : QFileDialog(parent, QString(), folder, filter)
{
    // FileNameText looks up a child widget of Qt's own dialog, which a native dialog would not
    // have.
    setOption(QFileDialog::DontUseNativeDialog, true);
    setAcceptMode(mode);
    setFileMode(mode == AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    setDefaultSuffix(defaultSuffix);
    if (!initialName.isEmpty()) {
        selectFile(initialName);
    }
}

bool WildcardFileDialog::HasWildcard(const QString& name)
{
    return name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'));
}

QString WildcardFileDialog::FileNameText() const
{
    const auto* box = findChild<QLineEdit*>(QLatin1String(kFileNameBox));
    return box != nullptr ? box->text() : QString();
}

void WildcardFileDialog::accept()
{
    const QStringList chosen = selectedFiles();
    // With nothing selected the typed text is tested instead, so a pattern is still noticed.
    const QString name = chosen.isEmpty() ? FileNameText() : QFileInfo(chosen.first()).fileName();
    if (!HasWildcard(name)) {
        if (confirmReplace && acceptMode() == AcceptSave) {
            const QFileInfo file(chosen.isEmpty() ? QString() : chosen.first());
            if (file.exists() && !file.isDir() && !confirmReplace(file.absoluteFilePath())) {
                return;
            }
            // The question was settled just above, so Qt must not ask a second time.
            setOption(QFileDialog::DontConfirmOverwrite, true);
        }
        QFileDialog::accept();
        return;
    }
    // The name is a pattern: list what it matches and let the user choose again.
    QStringList filters = nameFilters();
    // A pattern entered twice is added once, which keeps the filter list free of duplicates.
    if (!filters.contains(name)) {
        filters.append(name);
        setNameFilters(filters);
    }
    selectNameFilter(name);
}

QString WildcardFileDialog::Choose()
{
    if (exec() != QDialog::Accepted) {
        return {};
    }
    const QStringList chosen = selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.first();
}
