#include "widgets/TreeWidgetItem.h"

#include "widgets/ColumnSortingModel.h"

#include <QRegularExpression>
#include <QTreeWidget>

namespace {

// The digits of the text read as one number; no digits, or more than 64 bits hold, read as 0.
qint64 DigitsOf(QString i_text) {
    static const QRegularExpression nonDigits("[^0-9]+");
    bool ok = false;
    const qint64 number = i_text.remove(nonDigits).toLongLong(&ok, 10);
    return ok ? number : 0;
}

} // namespace

TreeWidgetItem::TreeWidgetItem(QTreeWidget* parent) : QTreeWidgetItem(parent) {}

TreeWidgetItem::~TreeWidgetItem() = default;

bool TreeWidgetItem::operator<(const QTreeWidgetItem& i_other) const {
    // A row that is in no tree yet has no sort column; the first column stands in.
    const QTreeWidget* tree = treeWidget();
    const int column = tree ? tree->sortColumn() : 0;
    QString mine = data(column, Qt::DisplayRole).toString();
    QString theirs = i_other.data(column, Qt::DisplayRole).toString();
    if (!mp_sortingModel)
        return mine < theirs;
    const ColumnSortingInfo rule = mp_sortingModel->GetColumnInfo(column);
    if (rule.reversed)
        mine.swap(theirs);
    if (rule.sortingKind == ColumnSortingInfo::kNumeric)
        return DigitsOf(mine) < DigitsOf(theirs);
    return mine < theirs;
}
