/*
 * Fills the cells of result rows and ties each row to its node item in the store. NewNode records
 * a row under the key SearchResultListItem makes from it, and NodeOf leads from the row back to
 * that item, so both must be given the same type name. The cell helpers read stored values as text
 * and leave the wording to SearchResultTexts.
 */
#include "views/search/SearchResultRows.h"

#include "shares/SharedFoldersManager.h"
#include "store/Data.h"
#include "store/NodeItem.h"
#include "store/Type.h"
#include "views/search/FilterParser.h"
#include "views/search/ResultFilter.h"
#include "views/search/SearchResultListItem.h"
#include "views/search/SearchResultTexts.h"

#include <QIcon>

namespace SearchResultRows {

namespace {

// Built at the first call, when the application object exists, and shared by later calls.
const QIcon& LockIcon() {
    static const QIcon icon(":/icons/lock_icon");
    return icon;
}

} // namespace

Item NewNode(const char* i_type, const QTreeWidgetItem* ip_row) {
    return d[i_type]->newItem(Value(SearchResultListItem::nodeKey(ip_row)));
}

Item NodeOf(const char* i_type, const QTreeWidgetItem* ip_row) {
    // Callers chain hasItem straight onto the answer, so a row that fails here gives a null item.
    if (!ip_row || !SearchResultListItem::isLive(ip_row))
        return Item();
    return NodeItem(i_type, ip_row);
}

void SetResultCells(SearchResultListItem* ip_row, const Item& i_result) {
    const Item size = i_result.hasItem("file_size");
    ip_row->setText(kFile, i_result.hasItem("search_result_file_name").asString());
    ip_row->setText(kSize, SearchResultTexts::sizeText(size.asString()));
    ip_row->setText(kAttributes, SharedFoldersManager::getFileItemDisplayString(i_result));
    // The keys hold plain numbers beside the texts: 1234567 stays a number here while its cell
    // shows commas.
    ip_row->setResultKeys(size.asInt64(), i_result.hasItem("bitrate").asInt());
    if (i_result.isConnected("is_private"))
        ip_row->setIcon(kFile, LockIcon());
}

QString FreeText(const Item& i_batch) {
    return SearchResultTexts::freeSlotText(i_batch.hasItem("search_results_user_available").asString() ==
                                               "yes",
                                           i_batch.hasItem("search_results_uploads_in_queue").asString());
}

QString SpeedText(const Item& i_batch) {
    return SearchResultTexts::speedText(i_batch.hasItem("search_results_user_speed").asString());
}

// Equal flags mean the row is in the wrong state: hidden (true) but wanted (true), or visible
// (false) but unwanted (false).
void SetShown(QTreeWidgetItem* ip_row, bool i_shown) {
    // Only real changes reach the view.
    if (ip_row->isHidden() == i_shown)
        ip_row->setHidden(!i_shown);
}

bool FlatRowShown(const FilterParser& i_filter, const Item& i_result) {
    return ResultFilter::FlatRowPasses(i_filter, i_result.hasItem("search_result_file_folder").asString(),
                                       i_result.hasItem("search_result_file_name").asString(), i_result);
}

} // namespace SearchResultRows
