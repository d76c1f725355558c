#pragma once

#include "widgets/ColumnSortingInfo.h"

#include <map>

// The sorting rule of each column of a list; a column without a rule sorts as text, not reversed.
// Rules are only ever added.
class ColumnSortingModel {
public:
    ColumnSortingInfo GetColumnInfo(int i_column) const;
    ColumnSortingInfo& GetColumnInfoReference(int i_column);
    bool IsSortingNumeric(int i_column) const;
    bool IsSortingReversed(int i_column) const;
    void SetColumnSortingNumeric(int i_column);
    void SetColumnSortingReversed(int i_column);

private:
    std::map<qint32, ColumnSortingInfo> m_columns;
};
