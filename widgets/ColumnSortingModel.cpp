/*
 * Keeps sorting rules in a sparse map that the const queries only read, while the setters write
 * through the reference getter.
 */
#include "widgets/ColumnSortingModel.h"

ColumnSortingInfo ColumnSortingModel::GetColumnInfo(int i_column) const {
    const auto it = m_columns.find(i_column);
    return it == m_columns.end() ? ColumnSortingInfo() : it->second;
}

ColumnSortingInfo& ColumnSortingModel::GetColumnInfoReference(int i_column) {
    // operator[] inserts a default rule for a column not yet in the map, so asking for the
    // reference already adds an entry.
    return m_columns[i_column];
}

bool ColumnSortingModel::IsSortingNumeric(int i_column) const {
    return GetColumnInfo(i_column).sortingKind == ColumnSortingInfo::kNumeric;
}

bool ColumnSortingModel::IsSortingReversed(int i_column) const {
    return GetColumnInfo(i_column).reversed;
}

void ColumnSortingModel::SetColumnSortingNumeric(int i_column) {
    GetColumnInfoReference(i_column).sortingKind = ColumnSortingInfo::kNumeric;
}

void ColumnSortingModel::SetColumnSortingReversed(int i_column) {
    GetColumnInfoReference(i_column).reversed = true;
}
