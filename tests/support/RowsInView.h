#pragma once

#include <QStringList>
#include <QTreeWidget>

// The rows a results tree's items say are in view: shown, below open rows only, in tree order,
// each as "user|folder|file".
inline QString ResultRowText(const QTreeWidgetItem* ip_row) {
    return ip_row->text(0) + "|" + ip_row->text(3) + "|" + ip_row->text(4);
}

inline void AddRowsInView(QTreeWidgetItem* ip_row, QStringList& io_rows) {
    if (ip_row->isHidden())
        return;
    io_rows << ResultRowText(ip_row);
    if (ip_row->isExpanded())
        for (int n = 0; n < ip_row->childCount(); ++n)
            AddRowsInView(ip_row->child(n), io_rows);
}

inline QStringList RowsInView(QTreeWidget* ip_tree) {
    QStringList rows;
    for (int n = 0; n < ip_tree->topLevelItemCount(); ++n)
        AddRowsInView(ip_tree->topLevelItem(n), rows);
    return rows;
}
