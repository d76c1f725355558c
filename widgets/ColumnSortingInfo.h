#pragma once

#include <QtGlobal>

// How one column of a list sorts.
struct ColumnSortingInfo {
    static constexpr qint32 kText = 0;
    static constexpr qint32 kNumeric = 1;

    qint32 sortingKind = kText;
    bool reversed = false;
};
