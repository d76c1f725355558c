#include "widgets/TreeWidgetItem.h"

#include "widgets/ColumnSortingModel.h"

#include <QTreeWidget>

#include <limits>

TreeWidgetItem::TreeWidgetItem(QTreeWidget* parent) : QTreeWidgetItem(parent) {}

TreeWidgetItem::~TreeWidgetItem() = default;

qint64 TreeWidgetItem::NumberOf(const QString& i_text) {
    // Every character other than an ASCII digit is dropped and the rest read in base 10.
    constexpr qint64 kMax = std::numeric_limits<qint64>::max();
    qint64 number = 0;
    for (const QChar c : i_text) {
        const ushort unit = c.unicode();
        if (unit < '0' || unit > '9')
            continue;
        const int digit = unit - '0';
        if (number > (kMax - digit) / 10)
            return 0;
        number = number * 10 + digit;
    }
    return number;
}

void TreeWidgetItem::setData(int i_column, int i_role, const QVariant& i_value) {
    QTreeWidgetItem::setData(i_column, i_role, i_value);
    if (i_column < 0 || (i_role != Qt::DisplayRole && i_role != Qt::EditRole))
        return;
    if (m_numbers.size() <= size_t(i_column))
        m_numbers.resize(size_t(i_column) + 1, 0);
    m_numbers[size_t(i_column)] = NumberOf(i_value.toString());
}

qint64 TreeWidgetItem::numberAt(int i_column) const {
    // A column never set holds no text, which reads as 0.
    return i_column >= 0 && size_t(i_column) < m_numbers.size() ? m_numbers[size_t(i_column)] : 0;
}

bool TreeWidgetItem::operator<(const QTreeWidgetItem& i_other) const {
    // A row that is in no tree yet has no sort column; the first column stands in.
    const QTreeWidget* tree = treeWidget();
    const int column = tree ? tree->sortColumn() : 0;
    if (!mp_sortingModel)
        return text(column) < i_other.text(column);
    const ColumnSortingInfo rule = mp_sortingModel->GetColumnInfo(column);
    if (rule.sortingKind == ColumnSortingInfo::kNumeric) {
        const auto* other = dynamic_cast<const TreeWidgetItem*>(&i_other);
        qint64 mine = numberAt(column);
        qint64 theirs = other ? other->numberAt(column) : NumberOf(i_other.text(column));
        if (rule.reversed)
            std::swap(mine, theirs);
        return mine < theirs;
    }
    if (rule.reversed)
        return i_other.text(column) < text(column);
    return text(column) < i_other.text(column);
}
