#include "views/transfers/TransferRow.h"

void TransferRow::setRowForeground(const QBrush& i_brush) {
    if (m_hasForeground && m_foreground == i_brush)
        return;
    m_foreground = i_brush;
    m_hasForeground = true;
    emitDataChanged();
}

QVariant TransferRow::data(int i_column, int i_role) const {
    if (i_role == Qt::ForegroundRole && m_hasForeground)
        return m_foreground;
    return QTreeWidgetItem::data(i_column, i_role);
}
