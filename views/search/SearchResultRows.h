#pragma once

#include "store/Item.h"
#include "views/search/SearchResultColumns.h"

#include <QString>

class FilterParser;
class QTreeWidgetItem;
class SearchResultListItem;

// What the rows of a results tab hold: their columns, the cells that come from a result or a
// user's batch, and the node items through which a row is named in the store.
namespace SearchResultRows {

using namespace SearchResultColumn;

// A new node item of the type, naming the row.
Item NewNode(const char* i_type, const QTreeWidgetItem* ip_row);
// The node item of the type that names a live row; null for a null, stale or foreign row.
Item NodeOf(const char* i_type, const QTreeWidgetItem* ip_row);

// The cells of a file row or flat-list row that come from the result itself.
void SetResultCells(SearchResultListItem* ip_row, const Item& i_result);
QString FreeText(const Item& i_batch);
QString SpeedText(const Item& i_batch);

void SetShown(QTreeWidgetItem* ip_row, bool i_shown);
bool FlatRowShown(const FilterParser& i_filter, const Item& i_result);

} // namespace SearchResultRows
