#include "views/transfers/TransferRow.h"

#include "views/transfers/TransferProgressDelegate.h"

#include <QAbstractItemModel>
#include <QTreeWidget>

namespace {

// The tree's index of a cell; the tree keeps the lookup to itself.
struct TreeIndexes : QTreeWidget {
    static QModelIndex of(const QTreeWidget* ip_tree, const QTreeWidgetItem* ip_row, int i_column) {
        using Lookup = QModelIndex (QTreeWidget::*)(const QTreeWidgetItem*, int) const;
        return (ip_tree->*static_cast<Lookup>(&TreeIndexes::indexFromItem))(ip_row, i_column);
    }
};

} // namespace

TransferRow::~TransferRow() {
    // The toolkit deletes the rows below this one next, one after the other; they lie scattered,
    // so all of them are asked for at once rather than each waited for in turn.
    const int rows = childCount();
    for (int n = 0; n < rows; ++n)
        prefetch(child(n));
}

void TransferRow::setRowForeground(const QBrush& i_brush) {
    if (m_hasForeground && m_foreground == i_brush)
        return;
    m_foreground = i_brush;
    m_hasForeground = true;
    notifyChanged(0, -1);
}

bool TransferRow::isOwnText(int i_column, int i_role, const QVariant& i_value) {
    return (i_role == Qt::DisplayRole || i_role == Qt::EditRole) && i_column >= 0 &&
           i_column < kTextColumns && (!i_value.isValid() || i_value.userType() == QMetaType::QString);
}

QVariant TransferRow::data(int i_column, int i_role) const {
    if (i_role == Qt::ForegroundRole && m_hasForeground)
        return m_foreground;
    if ((i_role == Qt::DisplayRole || i_role == Qt::EditRole) && i_column >= 0 && i_column < kTextColumns &&
        !m_texts[i_column].isNull())
        return m_texts[i_column];
    if (i_column == m_barColumn) {
        if (i_role == TransferProgressDelegate::ValueRole && m_hasBarValue)
            return m_barValue;
        if (i_role == TransferProgressDelegate::TextRole && !m_barText.isNull())
            return m_barText;
    }
    return QTreeWidgetItem::data(i_column, i_role);
}

bool TransferRow::setBarData(int i_column, int i_role, const QVariant& i_value) {
    const bool value = i_role == TransferProgressDelegate::ValueRole;
    if (!value && i_role != TransferProgressDelegate::TextRole)
        return false;
    if (i_column < 0 || i_column >= kTextColumns || (m_barColumn >= 0 && i_column != m_barColumn))
        return false;
    if (i_value.isValid() && i_value.userType() != (value ? QMetaType::Int : QMetaType::QString)) {
        // A value of another kind goes to the toolkit, in place of the row's own.
        if (i_column == m_barColumn) {
            if (value)
                m_hasBarValue = false;
            else
                m_barText = QString();
        }
        return false;
    }
    if (QTreeWidgetItem::data(i_column, i_role).isValid())
        return false; // the toolkit holds one already
    m_barColumn = static_cast<qint8>(i_column);
    if (value) {
        if (m_hasBarValue == i_value.isValid() && (!m_hasBarValue || m_barValue == i_value.toInt()))
            return true;
        m_hasBarValue = i_value.isValid();
        m_barValue = i_value.toInt();
    } else {
        const QString text = i_value.toString();
        if (text == m_barText && text.isNull() == m_barText.isNull())
            return true;
        m_barText = text;
    }
    notifyChanged(i_column, i_column);
    return true;
}

void TransferRow::setData(int i_column, int i_role, const QVariant& i_value) {
    if (setBarData(i_column, i_role, i_value))
        return;
    if (!isOwnText(i_column, i_role, i_value)) {
        // Anything else the toolkit keeps; a text of another kind replaces the row's own.
        if ((i_role == Qt::DisplayRole || i_role == Qt::EditRole) && i_column >= 0 && i_column < kTextColumns)
            m_texts[i_column] = QString();
        QTreeWidgetItem::setData(i_column, i_role, i_value);
        return;
    }
    const QString text = i_value.toString();
    if (text.isNull() && QTreeWidgetItem::data(i_column, i_role).isValid()) {
        // A text of another kind the toolkit holds goes too.
        m_texts[i_column] = QString();
        QTreeWidgetItem::setData(i_column, i_role, QVariant());
        return;
    }
    if (text == m_texts[i_column] && text.isNull() == m_texts[i_column].isNull())
        return;
    m_texts[i_column] = text;
    notifyChanged(i_column, i_column);
}

void TransferRow::notifyChanged(int i_first, int i_last) {
    // The toolkit's own whole-row notice spans the columns the row stores itself, and this row
    // stores its texts and colour outside them: the notice is sent for the tree's columns.
    QTreeWidget* tree = treeWidget();
    QAbstractItemModel* model = tree ? tree->model() : nullptr;
    if (!model || model->signalsBlocked())
        return;
    if (i_last < 0)
        i_last = model->columnCount() - 1;
    const QModelIndex first = TreeIndexes::of(tree, this, i_first);
    const QModelIndex last = i_last == i_first ? first : model->index(first.row(), i_last, first.parent());
    emit model->dataChanged(first, last, {});
}
