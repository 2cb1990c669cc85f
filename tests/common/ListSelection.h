#pragma once

#include <QItemSelectionModel>

#include <initializer_list>

#include "platform/ui/ReportListCtrl.h"

// Puts a list's selection where a user's clicks would, without the clicks and what the program
// does on them: the rows selected, and the selection mark (the row last clicked).
class ListSelection
{
public:
    // Exactly these rows selected; the mark stays where it was.
    static void Select(ReportListCtrl& list, std::initializer_list<int> rows)
    {
        list.selectionModel()->clearSelection();
        for (const int row : rows) {
            if (row >= 0 && row < list.GetItemCount()) {
                list.selectionModel()->select(list.model()->index(row, 0),
                                              QItemSelectionModel::Select |
                                                  QItemSelectionModel::Rows);
            }
        }
    }

    // The mark on the row; -1 (or a row the list does not hold) for none.
    static void Mark(ReportListCtrl& list, int row)
    {
        if (row < 0 || row >= list.GetItemCount()) {
            list.selectionMark_ = -1;
            return;
        }
        list.selectionMark_ = row;
        list.selectionModel()->setCurrentIndex(list.model()->index(row, 0),
                                               QItemSelectionModel::NoUpdate);
    }

    // A plain click on the row: it alone selected, and marked.
    static void Only(ReportListCtrl& list, int row)
    {
        Select(list, {row});
        Mark(list, row);
    }
};
