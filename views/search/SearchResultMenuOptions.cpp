/*
 * Fills the context menu of a results row and carries out the chosen action. A row is first turned
 * into its node item, and the store's joins lead from there to the result, user and folder. File
 * rows get three actions, folder rows two and other rows none. The constructor keeps the user,
 * folder and search text as strings, which browsing uses, while queueing files reads the tree's
 * selection at the time of the click.
 */
#include "views/search/SearchResultMenuOptions.h"

#include "store/Data.h"
#include "store/GlobalSettings.h"
#include "store/ItemSet.h"
#include "store/Log.h"
#include "store/Type.h"
#include "transfers/TransferQueueManager.h"
#include "views/search/SearchResultColumns.h"
#include "views/search/SearchResultDownload.h"
#include "views/search/SearchResultListItem.h"
#include "views/search/SearchResultRows.h"
#include "views/transfers/DownloadFilesInFolderDialog.h"

#include <QIcon>
#include <QMenu>
#include <QSet>
#include <QTreeWidget>

namespace {

using SearchResultRows::NodeOf;

const char kCategory[] = "OnDownloadFolder";

// Null for folder and user rows, which is how the code below tells the kinds of row apart.
Item ResultOf(const QTreeWidgetItem* ip_row) {
    return NodeOf("search_result_node", ip_row).hasItem("search_result");
}

Item FolderNodeOf(const QTreeWidgetItem* ip_row) {
    return NodeOf("search_results_folder_node", ip_row);
}

// The user is joined to the batch a result came in, not to the result itself.
QString UserOf(const Item& i_result) {
    return i_result.hasItem("search_results").hasItem("user").asString();
}

QString SearchTextOf(const Item& i_result) {
    return i_result.hasItem("search_results")
        .hasItem("search_request")
        .hasItem("search_request_text")
        .asString();
}

// The live file row of a result, or null.
QTreeWidgetItem* RowOfResult(const Item& i_result) {
    return SearchResultListItem::rowOfNode(i_result.hasItem("search_result_node"));
}

} // namespace

SearchResultMenuOptions::SearchResultMenuOptions(QMenu* menu, QTreeWidgetItem* item,
                                                 const SearchServices& i_services, QObject* parent)
    : QObject(parent), mp_treeItem(item), m_services(i_services) {
    const Item result = ResultOf(item);
    if (result.isNotNull()) {
        m_searchText = SearchTextOf(result);
        m_folder = result.hasItem("search_result_file_folder").asStdString();
        m_userName = UserOf(result);
        menu->addAction(QIcon(":/icons/download_icon"), tr("Download File(s)"), this,
                        &SearchResultMenuOptions::OnDownloadFile);
    } else {
        const Item folderNode = FolderNodeOf(item);
        // Neither a file nor a folder row: the menu gets no entries and the strings stay empty.
        if (folderNode.isNull())
            return;
        m_folder = folderNode.hasItem("search_result_file_folder").asStdString();
        // A folder node has no join to a search of its own, so the search text is taken from a
        // result beneath it.
        const Item first = folderNode.items("search_result_node").items("search_result").item();
        m_userName = folderNode.hasItem("search_results_user_node").hasItem("user").asString();
        m_searchText = SearchTextOf(first);
    }
    menu->addAction(QIcon(":/icons/downloads_icon"), tr("Download Folder(s)"), this,
                    &SearchResultMenuOptions::OnDownloadFolder);
    menu->addAction(QIcon(":/icons/browse_icon"), tr("Browse Folder"), this,
                    &SearchResultMenuOptions::OnBrowseFolder);
}

SearchResultMenuOptions::~SearchResultMenuOptions() = default;

void SearchResultMenuOptions::OnDownloadFile() {
    QTreeWidget* tree = mp_treeItem ? mp_treeItem->treeWidget() : nullptr;
    if (!tree || !m_services.transfers)
        return;
    const QList<QTreeWidgetItem*> selected = tree->selectedItems();
    // Counts selected rows, not results: one file selected together with its folder row makes two,
    // so the file is not queued as single.
    const bool single = selected.size() == 1;
    for (QTreeWidgetItem* row : selected) {
        const Item result = ResultOf(row);
        if (result.isNull())
            continue;
        QueueResultDownload(*m_services.transfers, result, single);
        row->setIcon(SearchResultColumn::kFile, QIcon(":/icons/download_icon"));
    }
}

void SearchResultMenuOptions::OnDownloadFolder() {
    if (!m_services.transfers)
        return;
    // The setting decides the scope as well: the dialog serves only the row the menu was opened
    // on, the direct way below the whole selection.
    if (IsGlobal("use_download_folder_dialog", Value("yes"))) {
        Log(kCategory, 1,
            QString("Initiating folder download for tree node %1")
                .arg(SearchResultListItem::nodeKey(mp_treeItem)),
            Item());
        Item user;
        Item folder;
        const Item result = ResultOf(mp_treeItem);
        const Item folderNode = FolderNodeOf(mp_treeItem);
        if (result.isNotNull()) {
            Log(kCategory, 2, "Recognized as file node.", Item());
            user = result.hasItem("search_results").hasItem("user");
            folder = result.hasItem("search_result_file_folder");
        } else if (folderNode.isNotNull()) {
            Log(kCategory, 2, "Recognized as folder node.", Item());
            user = folderNode.hasItem("search_results_user_node").hasItem("user");
            folder = folderNode.hasItem("search_result_file_folder");
        }
        Log(kCategory, 2, user.isNotNull() ? "User item is not null." : "User item is null.", Item());
        Log(kCategory, 2, folder.isNotNull() ? "Folder item is not null." : "Folder item is null.", Item());
        // The dialog needs both. A user row has neither a result nor a folder node, so it ends
        // here.
        if (user.isNull() || folder.isNull()) {
            Log(kCategory, 2, "Giving up.", Item());
            return;
        }
        Log(kCategory, 2, "Opening dialog.", Item());
        // Without a parent, and with show() returning at once, the dialog can outlast this menu
        // object; it is therefore given texts rather than the row.
        auto* dialog = new DownloadFilesInFolderDialog(user.asString(), folder.asStdString(), m_searchText,
                                                       m_services.transfers, m_services.messenger, nullptr);
        dialog->show();
        return;
    }
    QTreeWidget* tree = mp_treeItem ? mp_treeItem->treeWidget() : nullptr;
    if (!tree)
        return;
    // Every result at most once, hidden rows counted like visible ones.
    ItemSet results;
    for (QTreeWidgetItem* row : tree->selectedItems()) {
        const Item folderNode = FolderNodeOf(row);
        if (folderNode.isNotNull()) {
            // A folder row brings the results under its node; a file row, further down, brings
            // those of its batch that lie in the same folder.
            results.add(folderNode.items("search_result_node").items("search_result"));
            continue;
        }
        const Item result = ResultOf(row);
        if (result.isNull())
            continue;
        const Item folder = result.hasItem("search_result_file_folder");
        // The set absorbs repeats: three files selected from a folder with twelve results queue
        // twelve downloads, not thirty-six.
        for (const Item& sibling : result.hasItem("search_results").items("search_result")) {
            if (sibling.hasItem("search_result_file_folder") == folder)
                results.insert(sibling);
        }
    }
    for (const Item& result : results.sortAlphabeticBy("search_result_file_name", true, true)) {
        // Excluded extensions are left out only here, where whole folders are taken;
        // OnDownloadFile queues what was selected by hand without this test.
        if (m_services.transfers->hasExcludedDownloadExtension(
                result.hasItem("search_result_file_name").asString()))
            continue;
        QueueResultDownload(*m_services.transfers, result, false);
        // A result without a live row is queued all the same; only the icon is left out, as it is
        // for a row that sits in another tree.
        if (QTreeWidgetItem* row = RowOfResult(result)) {
            if (row->treeWidget() == tree)
                row->setIcon(SearchResultColumn::kFile, QIcon(":/icons/download_icon"));
        }
    }
}

void SearchResultMenuOptions::OnBrowseFolder() {
    // The user name is empty when the constructor found neither a file nor a folder, and there is
    // then nobody to browse.
    if (!m_services.browseFolder || m_userName.isEmpty())
        return;
    m_services.browseFolder(m_userName, m_folder);
}
