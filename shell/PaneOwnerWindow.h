#pragma once

#include <QDialog>

// The owner window of the floating control panes: they are its children, so they go with it
// when it is destroyed. It shows nothing itself. Window managers do not minimise a tool window
// with its owner, so minimising and restoring the panes is done here explicitly.
class PaneOwnerWindow : public QDialog
{
    Q_OBJECT
public:
    PaneOwnerWindow();

    // Minimises the panes that show, or restores the minimised ones.
    void MinimizePanes(bool minimize);

protected:
    bool event(QEvent* event) override;
};
