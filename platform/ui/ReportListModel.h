#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>

#include <vector>

// Rows of texts under titled columns: the contents of a report-style list control.
class ReportListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    int InsertColumn(int column, const QString& title);
    bool DeleteColumn(int column);
    int InsertRow(int row, const QString& text);
    bool DeleteRow(int row);
    void Clear();
    void ClearRows();
    bool SetText(int row, int column, const QString& text);
    QString Text(int row, int column) const;

private:
    QStringList titles_;
    std::vector<QStringList> rows_;
};
