#pragma once

#include <vector>

#include "platform/ui/ReportListModel.h"

class DataTable;

// The rows a list control shows of a table: display row k is table row rowIndexMap[k], display
// column c is table column displayColumns[c]. A cell's text is made only when it is drawn.
class TableListSource : public ReportListModel::Source
{
public:
    // The table and both maps must outlive the use of this source.
    void Show(const DataTable* table, const std::vector<int>* displayColumns,
              const std::vector<int>* rowIndexMap);

    int RowCount() const override;
    QString Cell(int row, int column) const override;

private:
    const DataTable* table_ = nullptr;
    const std::vector<int>* displayColumns_ = nullptr;
    const std::vector<int>* rowIndexMap_ = nullptr;
};
