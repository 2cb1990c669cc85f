/*
 * Shows a ReportListModel in a table view and adds in-place label editing, a selection mark and an
 * end-of-resize signal. Item calls go to the model, while the mouse and key handlers let
 * QTableView act and keep the mark in step with it. A press on the sole selected row, its release
 * and a timer lead to EditLabel, which shows the one shared line edit; EndLabelEdit hides it and
 * reports the text. Event filters on that editor and on the header's viewport catch the keys,
 * focus loss and border drags.
 */
#include "platform/ui/ReportListCtrl.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyleHints>

#include <algorithm>

ReportListCtrl::ReportListCtrl(QWidget* parent) : QTableView(parent), model_(this)
{
    setModel(&model_);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(false);
    setWordWrap(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    // A child of the viewport, so the cell rectangles from visualRect serve as its geometry
    // unchanged.
    editor_ = new QLineEdit(viewport());
    editor_->setObjectName(QStringLiteral("LabelEdit"));
    editor_->hide();
    editor_->installEventFilter(this);
    horizontalHeader()->viewport()->installEventFilter(this);

    secondClick_.setSingleShot(true);
    connect(&secondClick_, &QTimer::timeout, this, [this] {
        if (pressRow_ >= 0) {
            EditLabel(pressRow_);
        }
    });
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &ReportListCtrl::ColumnClicked);
    // This fires for resizes made by code as well as by the user, which is why SetColumnWidth and
    // SetSource clear the flag afterwards.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this] { headerResized_ = true; });
}

int ReportListCtrl::InsertColumn(int column, const QString& heading, int width)
{
    const int at = model_.InsertColumn(column, heading);
    SetColumnWidth(at, width);
    return at;
}

bool ReportListCtrl::DeleteColumn(int column)
{
    return model_.DeleteColumn(column);
}

int ReportListCtrl::GetColumnWidth(int column) const
{
    if (column < 0 || column >= GetColumnCount()) {
        return 0;
    }
    return horizontalHeader()->sectionSize(column);
}

void ReportListCtrl::SetColumnWidth(int column, int width)
{
    if (column >= 0 && column < GetColumnCount()) {
        horizontalHeader()->resizeSection(column, std::max(0, width));
        headerResized_ = false;
    }
}

int ReportListCtrl::InsertItem(int row, const QString& text)
{
    return model_.InsertRow(row, text);
}

bool ReportListCtrl::SetItemText(int row, int subItem, const QString& text)
{
    return model_.SetText(row, subItem, text);
}

void ReportListCtrl::DeleteAllItems()
{
    // Ended while the rows still exist, so the end handler can still read the row it is given; it
    // is told the edit was escaped.
    if (IsEditing()) {
        EndLabelEdit(true);
    }
    model_.ClearRows();
    selectionMark_ = -1;
}

int ReportListCtrl::GetSelectionMark() const
{
    // A mark at or past the row count, say 5 with five rows, is reported as -1.
    return selectionMark_ < GetItemCount() ? selectionMark_ : -1;
}

std::vector<int> ReportListCtrl::GetSelectedItems() const
{
    std::vector<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedRows()) {
        rows.push_back(index.row());
    }
    // selectedRows promises no order, so the ascending order is made here.
    std::sort(rows.begin(), rows.end());
    return rows;
}

int ReportListCtrl::GetSelectedCount() const
{
    return static_cast<int>(selectionModel()->selectedRows().size());
}

bool ReportListCtrl::IsItemSelected(int row) const
{
    return selectionModel()->isRowSelected(row, {});
}

int ReportListCtrl::GetTopIndex() const
{
    // rowAt gives -1 when no row lies at the top edge, as in an empty list; that becomes 0.
    return std::max(0, rowAt(0));
}

void ReportListCtrl::EnsureItemVisible(int row)
{
    if (row >= 0 && row < GetItemCount()) {
        // After a reset the scroll range is only laid out later; it must be right before the
        // scroll, or the position is clamped to the old range.
        executeDelayedItemsLayout();
        scrollTo(model_.index(row, 0));
    }
}

void ReportListCtrl::SetTopIndex(int row)
{
    if (row >= 0 && row < GetItemCount()) {
        executeDelayedItemsLayout();
        scrollTo(model_.index(row, 0), QAbstractItemView::PositionAtTop);
    }
}

void ReportListCtrl::SetSource(const QStringList& titles, const std::vector<int>& widths,
                               const ReportListModel::Source* source)
{
    if (IsEditing()) {
        EndLabelEdit(true);
    }
    model_.SetSource(titles, source);
    selectionMark_ = -1;
    for (int column = 0; column < titles.size(); ++column) {
        const auto at = static_cast<std::size_t>(column);
        // A column without a width gets 0: three titles with widths {80, 120} leave the third at
        // 0.
        horizontalHeader()->resizeSection(column, at < widths.size() ? std::max(0, widths[at]) : 0);
    }
    headerResized_ = false;
}

std::vector<int> ReportListCtrl::GetColumnWidths() const
{
    std::vector<int> widths;
    for (int column = 0; column < GetColumnCount(); ++column) {
        widths.push_back(horizontalHeader()->sectionSize(column));
    }
    return widths;
}

QRect ReportListCtrl::GetSubItemRect(int row, int subItem) const
{
    if (row < 0 || row >= GetItemCount() || subItem < 0 || subItem >= GetColumnCount()) {
        return {};
    }
    return visualRect(model_.index(row, subItem));
}

bool ReportListCtrl::EditLabel(int row)
{
    if (row < 0 || row >= GetItemCount()) {
        return false;
    }
    // Starting a second edit keeps the first one's text, and its end handler runs before the new
    // row is prepared.
    if (IsEditing()) {
        EndLabelEdit(false);
    }
    // Scroll first: the rectangle below is in viewport coordinates and would be stale after
    // scrolling.
    EnsureItemVisible(row);
    editor_->setGeometry(GetSubItemRect(row, 0));
    editor_->setText(GetItemText(row, 0));
    // Position and text are set beforehand so that the handler can change them. On refusal
    // editRow_ stays -1, so no end handler follows.
    if (onBeginLabelEdit && onBeginLabelEdit(row)) {
        return false;
    }
    editRow_ = row;
    editor_->show();
    editor_->raise();
    editor_->setFocus(Qt::OtherFocusReason);
    editor_->selectAll();
    return true;
}

void ReportListCtrl::EndLabelEdit(bool escaped)
{
    if (editRow_ < 0) {
        return;
    }
    const int row = editRow_;
    // Reset before hiding: hide and setFocus can send FocusOut to the editor, whose filter calls
    // this method again. The check above then returns at once, so the handler runs once per edit.
    editRow_ = -1;
    const QString text = editor_->text();
    const bool hadFocus = editor_->hasFocus();
    editor_->hide();
    if (hadFocus) {
        setFocus(Qt::OtherFocusReason);
    }
    if (onEndLabelEdit) {
        onEndLabelEdit(row, text, escaped);
    }
}

void ReportListCtrl::mousePressEvent(QMouseEvent* event)
{
    secondClick_.stop();
    // The row and the selection test are taken before the base class handles the press, which
    // would itself select the row and make a first click look like a second one.
    pressRow_ = indexAt(event->position().toPoint()).row();
    // A press on the row that is already the only selected one begins a label edit on release.
    pressOnMark_ = event->button() == Qt::LeftButton && pressRow_ >= 0 && hasFocus() &&
                   pressRow_ == GetSelectionMark() && GetSelectedCount() == 1 &&
                   IsItemSelected(pressRow_) && event->modifiers() == Qt::NoModifier;
    if (IsEditing()) {
        EndLabelEdit(false);
    }
    QTableView::mousePressEvent(event);
    // A press on empty space gives row -1 and leaves the mark where it was.
    if (pressRow_ >= 0) {
        selectionMark_ = pressRow_;
    }
    if (event->button() == Qt::RightButton) {
        emit ItemRightClicked(pressRow_, event->globalPosition().toPoint());
    }
}

void ReportListCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    QTableView::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton) {
        return;
    }
    const int row = indexAt(event->position().toPoint()).row();
    if (row >= 0) {
        emit ItemClicked(row, event->position().toPoint());
    }
    // The edit waits out the double-click interval, so that a double click, whose handler stops
    // the timer, opens no editor.
    if (pressOnMark_ && row == pressRow_) {
        secondClick_.start(QApplication::styleHints()->mouseDoubleClickInterval());
    }
    // Cleared so that the release ending a double click does not start the timer again.
    pressOnMark_ = false;
}

void ReportListCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    secondClick_.stop();
    QTableView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton) {
        const QPoint pos = event->position().toPoint();
        emit ItemDoubleClicked(indexAt(pos).row(), pos);
    }
}

void ReportListCtrl::keyPressEvent(QKeyEvent* event)
{
    // Copying is the program's command (Edit > Copy), not the view's copy of one cell.
    if (event->matches(QKeySequence::Copy)) {
        event->ignore();
        return;
    }
    // The mark moves only if the key moved the current index; other keys leave it alone.
    const QModelIndex before = currentIndex();
    QTableView::keyPressEvent(event);
    const QModelIndex after = currentIndex();
    if (after.isValid() && after != before) {
        selectionMark_ = after.row();
    }
}

bool ReportListCtrl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == editor_) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
                EndLabelEdit(key == Qt::Key_Escape);
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            // Losing the focus keeps the text, as Enter does; false is still returned so that the
            // editor handles the event itself.
            EndLabelEdit(false);
        }
        return false;
    }
    if (watched == horizontalHeader()->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            // A drag is a press, at least one sectionResized, then a release; clearing here means
            // the release reports only a resize made since the press.
            headerResized_ = false;
        } else if (event->type() == QEvent::MouseButtonRelease && headerResized_) {
            headerResized_ = false;
            emit ColumnResizeEnded();
        }
    }
    return QTableView::eventFilter(watched, event);
}
