#pragma once

#include <QList>

class QTreeWidgetItem;

// Deletes detached rows and everything below them without recursion, so no destructor walks a
// deep subtree.
void DeleteRowsFlat(const QList<QTreeWidgetItem*>& i_rows);
