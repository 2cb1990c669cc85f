/*
 * Serves table cells from one of two places: the rows held in rows_, or a Source asked on each
 * call. While source_ is set, rows_ is empty and reads go to the source. InsertColumn,
 * DeleteColumn, InsertRow and SetText first run DetachSource, which copies the source into rows_,
 * so they work on own rows alone. A row may hold fewer cells than there are titles; Text reads the
 * absent ones as empty.
 */
#include "platform/ui/ReportListModel.h"

int ReportListModel::rowCount(const QModelIndex& parent) const
{
    // Cells of a table have no children, so a valid parent has no rows.
    if (parent.isValid()) {
        return 0;
    }
    return source_ != nullptr ? source_->RowCount() : static_cast<int>(rows_.size());
}

int ReportListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(titles_.size());
}

QVariant ReportListModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid()) {
        return {};
    }
    return Text(index.row(), index.column());
}

QVariant ReportListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::DisplayRole && orientation == Qt::Horizontal && section >= 0 &&
        section < titles_.size()) {
        return titles_[section];
    }
    if (role == Qt::TextAlignmentRole && orientation == Qt::Horizontal) {
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

void ReportListModel::SetSource(const QStringList& titles, const Source* source)
{
    beginResetModel();
    rows_.clear();
    titles_ = titles;
    source_ = source;
    endResetModel();
}

// Copies every cell, so the first edit of a long source costs rows times columns Cell calls. Views
// are not notified, since only the place where the texts are stored changes.
void ReportListModel::DetachSource()
{
    if (source_ == nullptr) {
        return;
    }
    const Source* source = source_;
    source_ = nullptr;
    const int rows = source->RowCount();
    rows_.reserve(static_cast<std::size_t>(rows));
    for (int row = 0; row < rows; ++row) {
        QStringList cells;
        for (int column = 0; column < titles_.size(); ++column) {
            cells.append(source->Cell(row, column));
        }
        rows_.push_back(cells);
    }
}

int ReportListModel::InsertColumn(int column, const QString& title)
{
    DetachSource();
    column = std::clamp(column, 0, static_cast<int>(titles_.size()));
    beginInsertColumns({}, column, column);
    titles_.insert(column, title);
    for (QStringList& row : rows_) {
        // A row too short to reach the column stays as it is: inserting at 2 leaves {a} alone,
        // while inserting at 1 makes it {a, empty}.
        if (row.size() >= column) {
            row.insert(column, QString());
        }
    }
    endInsertColumns();
    return column;
}

bool ReportListModel::DeleteColumn(int column)
{
    // Detaches even if the column then proves out of range and the call returns false.
    DetachSource();
    if (column < 0 || column >= titles_.size()) {
        return false;
    }
    beginRemoveColumns({}, column, column);
    titles_.removeAt(column);
    for (QStringList& row : rows_) {
        if (column < row.size()) {
            row.removeAt(column);
        }
    }
    endRemoveColumns();
    return true;
}

int ReportListModel::InsertRow(int row, const QString& text)
{
    DetachSource();
    // Out-of-range rows are pulled in: with 3 rows, -1 inserts at 0 and 9 appends at 3.
    row = std::clamp(row, 0, static_cast<int>(rows_.size()));
    beginInsertRows({}, row, row);
    rows_.insert(rows_.begin() + row, QStringList{text});
    endInsertRows();
    return row;
}

void ReportListModel::ClearRows()
{
    beginResetModel();
    source_ = nullptr;
    rows_.clear();
    endResetModel();
}

bool ReportListModel::SetText(int row, int column, const QString& text)
{
    DetachSource();
    if (row < 0 || row >= static_cast<int>(rows_.size()) || column < 0 ||
        column >= titles_.size()) {
        return false;
    }
    QStringList& cells = rows_[row];
    // Pads a short row: writing column 2 of {a} makes it {a, empty, text}.
    while (cells.size() <= column) {
        cells.append(QString());
    }
    cells[column] = text;
    const QModelIndex at = index(row, column);
    emit dataChanged(at, at, {Qt::DisplayRole});
    return true;
}

QString ReportListModel::Text(int row, int column) const
{
    if (source_ != nullptr) {
        return row >= 0 && row < source_->RowCount() && column >= 0 && column < titles_.size()
                   ? source_->Cell(row, column)
                   : QString();
    }
    if (row < 0 || row >= static_cast<int>(rows_.size()) || column < 0) {
        return {};
    }
    const QStringList& cells = rows_[row];
    return column < cells.size() ? cells[column] : QString();
}
