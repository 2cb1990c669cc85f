#pragma once

#include <QFileDialog>

#include <functional>

// The open and save dialogs for the program's files, with what the program asks of them: a
// starting folder, one name filter, a default extension and a starting file name such as
// "*.qxc". A file name holding a wildcard is never taken as the file chosen: it narrows the
// listing to the names it matches and the dialog stays open, so no file named "*.qxc" is ever
// written or looked for. Qt's own dialog is used everywhere, so this holds on every desktop.
class WildcardFileDialog : public QFileDialog
{
    Q_OBJECT
public:
    // defaultSuffix without its dot ("qxc"). A save dialog asks before it overwrites a file.
    WildcardFileDialog(QWidget* parent, AcceptMode mode, const QString& folder,
                       const QString& filter, const QString& defaultSuffix,
                       const QString& initialName);

    // Runs the dialog; the chosen path, or empty when the user cancelled.
    QString Choose();
    // The text of the file name box.
    QString FileNameText() const;

    static bool HasWildcard(const QString& name);

    // When set, a save dialog asks this instead of Qt's own question before it replaces a file
    // (the path chosen): true replaces it, false leaves the dialog open.
    std::function<bool(const QString& path)> confirmReplace;

public slots:
    void accept() override;
};
