#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>

#include <vector>

// Rows of texts under titled columns: the contents of a report-style list control. The rows are
// either held here (InsertRow, SetText) or read from a source that makes each cell's text only
// when the view asks for it, so a list of many rows fills in one reset.
class ReportListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    class Source
    {
    public:
        virtual ~Source() = default;
        virtual int RowCount() const = 0;
        // column is a display column.
        virtual QString Cell(int row, int column) const = 0;
    };

    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    int InsertColumn(int column, const QString& title);
    bool DeleteColumn(int column);
    int InsertRow(int row, const QString& text);
    void ClearRows();
    bool SetText(int row, int column, const QString& text);
    QString Text(int row, int column) const;

    // Columns and rows anew in one model reset; the source must outlive its use here (until
    // the next SetSource or ClearRows). Null shows the titles without rows.
    void SetSource(const QStringList& titles, const Source* source);

private:
    // Rows held here from now on: the source's rows become own rows.
    void DetachSource();

    QStringList titles_;
    const Source* source_ = nullptr;
    std::vector<QStringList> rows_;
};
