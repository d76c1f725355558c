/*
 * Turns the row a user picked into downloads or a context menu. A double-click collects the
 * results under the row through its node items, orders them by folder and name and queues them one
 * by one. A right-click works out whose row it is and runs a menu of result and user entries. Both
 * handlers check that the row is live before using it.
 */
#include "views/search/SearchResultsForm.h"

#include "store/GlobalSettings.h"
#include "store/ItemSet.h"
#include "transfers/TransferQueueManager.h"
#include "ui_SearchResultsForm.h"
#include "views/search/SearchResultDownload.h"
#include "views/search/SearchResultListItem.h"
#include "views/search/SearchResultMenuOptions.h"
#include "views/search/SearchResultRows.h"
#include "views/users/UserMenuOptions.h"

#include <QMenu>

#include <algorithm>

using namespace SearchResultRows;

// A flat-list row has no parent and comes back as itself; null gives null.
QTreeWidgetItem* SearchResultsForm::GetNodeUserNode(QTreeWidgetItem* ip_row) {
    QTreeWidgetItem* row = ip_row;
    while (row && row->parent())
        row = row->parent();
    return row;
}

// Two results with equal folder and name give false both ways, as std::sort requires, and may end
// up in either order.
bool SearchResultsForm::CompareSearchResults(Item a, Item b) {
    const QString folderA = a.hasItem("search_result_file_folder").asString();
    const QString folderB = b.hasItem("search_result_file_folder").asString();
    if (folderA != folderB)
        return folderA < folderB;
    return a.hasItem("search_result_file_name").asString() < b.hasItem("search_result_file_name").asString();
}

QList<Item> SearchResultsForm::resultsToDownload(QTreeWidgetItem* ip_row, bool i_foldersToo,
                                                 bool& o_single) const {
    QList<Item> results;
    o_single = false;
    const Item userNode = NodeOf("search_results_user_node", ip_row);
    const Item folderNode = userNode.isNull() ? NodeOf("search_results_folder_node", ip_row) : Item();
    if (userNode.isNotNull() || folderNode.isNotNull()) {
        // The empty list makes the double-click queue nothing, which leaves the tree to expand the
        // row.
        if (!i_foldersToo)
            return results;
        // A folder row becomes a set of one, so both kinds share the loop: a user with 3 folders
        // of 4 files gives 12 results.
        const ItemSet folders =
            userNode.isNotNull() ? userNode.items("search_results_folder_node") : ItemSet{folderNode};
        for (const Item& folder : folders)
            for (const Item& node : folder.items("search_result_node")) {
                const Item result = node.hasItem("search_result");
                if (result.isNotNull())
                    results.append(result);
            }
    } else {
        // Any other row is treated as a file row. o_single is set even if no result is found, so
        // the caller tests the list first.
        const Item result = NodeOf("search_result_node", ip_row).hasItem("search_result");
        if (result.isNotNull())
            results.append(result);
        o_single = true;
    }
    std::sort(results.begin(), results.end(), &SearchResultsForm::CompareSearchResults);
    return results;
}

void SearchResultsForm::OnResultDoubleClicked(QTreeWidgetItem* ip_result, int) {
    if (!ip_result || !SearchResultListItem::isLive(ip_result) || !m_services.transfers)
        return;
    const bool foldersToo = IsGlobal("download_folders_on_double_click", Value("yes"));
    bool single = false;
    const QList<Item> results = resultsToDownload(ip_result, foldersToo, single);
    if (results.isEmpty())
        return;
    for (const Item& result : results) {
        const QString name = result.hasItem("search_result_file_name").asString();
        // Excluded extensions are skipped in bulk downloads; a file double-clicked by itself is
        // queued whatever its extension.
        if (!single && m_services.transfers->hasExcludedDownloadExtension(name))
            continue;
        QueueResultDownload(*m_services.transfers, result, single);
    }
}

void SearchResultsForm::OnContextMenuRequested(QPoint i_point) {
    // sender() is null when the slot is called directly instead of by a signal, and no menu opens
    // then.
    auto* tree = qobject_cast<QTreeWidget*>(sender());
    if (!tree)
        return;
    QTreeWidgetItem* row = tree->itemAt(i_point);
    if (!row || !SearchResultListItem::isLive(row))
        return;
    QString user;
    // A file row's user comes from the store. User and folder rows have no result node, so the
    // user row's cell gives the name.
    const Item result = NodeOf("search_result_node", row).hasItem("search_result");
    if (result.isNotNull())
        user = result.hasItem("search_results").hasItem("user").asString();
    else if (QTreeWidgetItem* userRow = GetNodeUserNode(row))
        user = userRow->text(kUser);
    // The result entries come first; the per-user entries follow.
    QMenu menu;
    SearchResultMenuOptions resultOptions(&menu, row, m_services, nullptr);
    UserMenuOptions userOptions(&menu, user, nullptr);
    // exec returns when the menu closes, so the menu and both option objects can live on the
    // stack. The point is in viewport coordinates, as itemAt expects.
    menu.exec(tree->viewport()->mapToGlobal(i_point));
}
