#pragma once

#include <QPoint>
#include <QRect>
#include <QTableView>
#include <QTimer>

#include <functional>
#include <vector>

#include "platform/ui/ReportListModel.h"

class QLineEdit;

// A report-style list control over QTableView, keeping the calls the program makes on its lists:
// items and sub-items, the selection mark (the row last clicked or selected), the selected
// items, sub-item rectangles, header widths, and label editing: a second click on the selected
// row begins a label edit, which the program may refuse or take over; Enter, Escape or losing
// the focus ends it with the editor's present text.
class ReportListCtrl : public QTableView
{
    Q_OBJECT
public:
    explicit ReportListCtrl(QWidget* parent = nullptr);

    int InsertColumn(int column, const QString& heading, int width);
    bool DeleteColumn(int column);
    int GetColumnCount() const { return model_.columnCount(); }
    int GetColumnWidth(int column) const;
    void SetColumnWidth(int column, int width);

    int InsertItem(int row, const QString& text);
    bool SetItemText(int row, int subItem, const QString& text);
    QString GetItemText(int row, int subItem) const { return model_.Text(row, subItem); }
    int GetItemCount() const { return model_.rowCount(); }
    void DeleteAllItems();

    int GetSelectionMark() const;
    int GetSelectedCount() const;
    std::vector<int> GetSelectedItems() const; // ascending
    bool IsItemSelected(int row) const;
    int GetTopIndex() const;
    void EnsureItemVisible(int row);
    // Scrolls so that the row is the top visible one, as far as the list reaches.
    void SetTopIndex(int row);
    // Drawing off while a list is rebuilt, on again after it.
    void SetRedraw(bool on) { setUpdatesEnabled(on); }

    // Columns and rows anew from a source, in one model reset; widths by display column.
    void SetSource(const QStringList& titles, const std::vector<int>& widths,
                   const ReportListModel::Source* source);

    // The columns' widths left to right, and how far the list is scrolled to the right.
    std::vector<int> GetColumnWidths() const;
    int GetScrollX() const { return horizontalOffset(); }

    // The cell's label rectangle in the list's client (viewport) coordinates.
    QRect GetSubItemRect(int row, int subItem) const;

    // Label editing. The begin handler returns true to refuse the edit; it may move the editor
    // and set its text before it shows. The end handler gets the row, the editor's text and
    // whether Escape ended it.
    std::function<bool(int row)> onBeginLabelEdit;
    std::function<void(int row, const QString& text, bool escaped)> onEndLabelEdit;
    bool EditLabel(int row);
    void EndLabelEdit(bool escaped = false);
    bool IsEditing() const { return editRow_ >= 0; }
    QLineEdit* GetEditControl() const { return editor_; }

signals:
    void ItemClicked(int row, const QPoint& viewportPos);
    void ItemDoubleClicked(int row, const QPoint& viewportPos);
    void ItemRightClicked(int row, const QPoint& globalPos);
    void ColumnClicked(int column);
    // A column border drag ended (the widths are final).
    void ColumnResizeEnded();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class ListSelection; // the tests' clicks without a mouse (tests/common)

    ReportListModel model_;
    QLineEdit* editor_;
    QTimer secondClick_;
    int editRow_ = -1;
    int selectionMark_ = -1;
    int pressRow_ = -1;
    bool pressOnMark_ = false;
    bool headerResized_ = false;
};
