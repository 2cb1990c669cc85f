#pragma once

#include <QPoint>

#include <functional>

#include "controllers/CellChoices.h"

class DeskServices;
class ListArea;
class MainView;
class QAction;
class QMenu;
class RigCore;
class ViewLists;
struct ViewState;

// The list area's menus: the context menu of each list (its entries, the Memory list's choice
// submenus and column toggles) and the popup of choices a second click on a cell opens; the
// entry chosen is posted to the view as a command. The handlers of the choices set the cell
// through CellChoices.
class ListMenus
{
public:
    // The view's command table says which entries can be chosen when a menu opens.
    ListMenus(ListArea& area, RigCore& rig, ViewLists& lists, ViewState& state,
              DeskServices& services, MainView& view);

    // The right click on a row of the list control.
    void OnRclickList(const QPoint& globalPos);
    // The popup of choices for a cell of a choice column (kind EDIT_...) at a screen point.
    void ShowChoicePopup(int kind, const QPoint& globalPos);
    void BuildChoiceMenu(QMenu* menu, int kind, unsigned firstId);

    // The choices: the popup's value for the edit context's cell, and the Memory list's
    // submenus on the row under the cursor.
    void OnChooseValue(unsigned id);
    void OnChooseTone(unsigned id);
    void OnChoosePriority(unsigned id);
    void OnChooseSelect(unsigned id);
    void OnChooseRecording(unsigned id);
    void OnChoosePass(unsigned id);
    void OnChooseVoiceSquelch(unsigned id);

    // How a popup menu is run (the chosen action, or null). A seam for tests.
    std::function<QAction*(QMenu& menu, const QPoint& globalPos)> execMenu;

private:
    void BuildContextMenu(QMenu& menu);
    void AddCommand(QMenu& menu, const char* text, unsigned id);
    void AddChoiceSubmenu(QMenu& menu, const char* title, int kind, unsigned firstId);

    ListArea& area_;
    ViewLists& lists_;
    MainView& view_;
    CellChoices choices_;
};
