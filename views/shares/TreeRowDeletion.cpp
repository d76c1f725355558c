#include "views/shares/TreeRowDeletion.h"

#include <QTreeWidgetItem>

#include <vector>

// Children go before their parents, each the first child left, so no sibling list is searched.
void DeleteRowsFlat(const QList<QTreeWidgetItem*>& i_rows) {
    for (QTreeWidgetItem* top : i_rows) {
        std::vector<QTreeWidgetItem*> stack{top};
        while (!stack.empty()) {
            QTreeWidgetItem* row = stack.back();
            if (row->childCount() > 0) {
                stack.push_back(row->child(0));
                continue;
            }
            stack.pop_back();
            delete row;
        }
    }
}
