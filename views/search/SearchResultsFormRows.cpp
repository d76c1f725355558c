/*
 * Turns batches of search results into rows of the results tree, either grouped under user and
 * folder rows or as one flat list. Rows are made without a tree, get their cells first and then
 * join the view together, after which the filter bar's text decides which of them stay shown. In
 * the grouped form, nodes in the store tie rows to their items, so that a later batch finds the
 * user and folder rows made before. Both forms also enter their file rows in m_marks, the index
 * that rowsOfFile reads across the live tabs.
 */
#include "views/search/SearchResultsForm.h"

#include "store/Data.h"
#include "store/ItemBody.h"
#include "store/ItemSet.h"
#include "store/LiveObjects.h"
#include "ui_SearchResultsForm.h"
#include "views/search/FilterParser.h"
#include "views/search/ResultFilter.h"
#include "views/search/ResultNodeFolder.h"
#include "views/search/SearchFilterBar.h"
#include "views/search/SearchResultListItem.h"
#include "views/search/SearchResultRows.h"
#include "views/search/SearchResultTexts.h"
#include "views/search/SearchResultsTree.h"

#include <QHash>

using namespace SearchResultRows;

// A batch without a user or without results leaves the tree untouched, so no empty user row
// appears.
void SearchResultsForm::addGrouped(const Item& i_batch, const Item& i_widget, const QList<Item>& i_results) {
    const Item user = i_batch.hasItem("user");
    if (user.isNull() || i_results.isEmpty())
        return;
    const bool expandUsers = i_widget.hasItem("expand_users").asString() == "yes";
    const bool expandFolders = i_widget.hasItem("expand_folders").asString() == "yes";

    // The user row, made with the first batch; later batches keep its cells.
    Item userNode = d.item(i_widget, user, "search_results_user_node");
    SearchResultListItem* userRow = SearchResultListItem::rowOfNode(userNode);
    // The callback returns nothing, so the list of folder rows that addRows hands back is dropped
    // here.
    if (userRow) {
        // Only this user's rows change, so only they are laid out again.
        ui->searchResultsTreeWidget->changeBelow(
            userRow, expandUsers, [&] { return addRows(userRow, userNode, i_results, expandFolders, true); });
        return;
    }
    userRow = new SearchResultListItem(static_cast<QTreeWidget*>(nullptr));
    userRow->setText(kUser, user.asString());
    userRow->setText(kFree, FreeText(i_batch));
    userRow->setTextAlignment(kFree, Qt::AlignHCenter);
    userRow->setText(kSpeed, SpeedText(i_batch));
    // The node is connected to both the widget and the user, the pair the lookup above needs to
    // find this row for the next batch.
    userNode = NewNode("search_results_user_node", userRow);
    userNode += i_widget;
    userNode += user;
    // addAtEnd puts the user row into the tree before it runs the callback, which addRows relies
    // on. The false says that the row is new, so its being visible now does not count as having
    // been shown before.
    ui->searchResultsTreeWidget->addAtEnd(
        {userRow}, expandUsers, [&] { addRows(userRow, userNode, i_results, expandFolders, false); });
}

// Adds one file row per result, reusing the folder rows the store knows and making the others.
// With two results in a folder A already listed and one in a new folder B, A gains two rows, B
// arrives holding one, and both are returned, in no fixed order. The user row must be in the tree
// already, because opening and hiding a row work through its view.
QList<QTreeWidgetItem*> SearchResultsForm::addRows(SearchResultListItem* ip_userRow, const Item& i_userNode,
                                                   const QList<Item>& i_results, bool i_expandFolders,
                                                   bool i_userKnown) {
    // Folder rows of this batch, each looked up once; new rows get their cells before they join
    // the tree, so that no cell write makes the view look for its row.
    struct Folder {
        SearchResultListItem* row;
        Item node;
        QList<QTreeWidgetItem*> files;
    };
    QHash<ItemBody*, Folder> folders;
    QList<QTreeWidgetItem*> newFolders;
    const ItemBody* user = i_userNode.hasItem("user").body();
    bool privateResult = false;
    for (const Item& result : i_results) {
        const Item folder = result.hasItem("search_result_file_folder");
        auto known = folders.find(folder.body());
        if (known == folders.end()) {
            // A result without a folder has no item to look up, so it does not join a folder row
            // made by an earlier batch.
            Item folderNode =
                folder.isNotNull() ? d.item(i_userNode, folder, "search_results_folder_node") : Item();
            SearchResultListItem* folderRow = SearchResultListItem::rowOfNode(folderNode);
            if (!folderRow) {
                folderRow = new SearchResultListItem(static_cast<QTreeWidget*>(nullptr));
                folderRow->setFolder(folder.asString());
                folderNode = NewNode("search_results_folder_node", folderRow);
                folderNode += i_userNode;
                // Together with the link to the user node, this is what lets a later batch find
                // the row instead of making a second one for the same folder.
                if (folder.isNotNull())
                    folderNode += folder;
                newFolders.append(folderRow);
            }
            known = folders.insert(folder.body(), {folderRow, folderNode, {}});
        }
        auto* fileRow = new SearchResultListItem(static_cast<QTreeWidget*>(nullptr));
        SetResultCells(fileRow, result);
        // The row is indexed before it has a tree; rowsOfFile passes over it until it belongs to
        // the tab's tree.
        indexForMarks(user, result, fileRow);
        Item fileNode = NewNode("search_result_node", fileRow);
        fileNode += result;
        fileNode += known->node;
        known->files.append(fileRow);
        privateResult = privateResult || result.isConnected("is_private");
    }
    // For a folder row that is already in the tree this is the insertion into the view; for a new
    // one it only gathers the files below the row, which joins the tree afterwards.
    for (Folder& folder : folders)
        folder.row->addChildren(folder.files);
    // One insertion for the new folders, each with its files.
    ip_userRow->addChildren(newFolders);
    // Opened only after the insertion, since setExpanded has no effect on a row without a tree.
    if (i_expandFolders)
        for (const Folder& folder : folders)
            folder.row->setExpanded(true);
    // The mark is set but not cleared here, so one private result keeps the user marked through
    // later batches that have none.
    if (privateResult)
        ip_userRow->setData(kFree, Qt::UserRole, true);

    // The filter over the folders of the batch: the user's other folders keep their state, and a
    // folder that gains files can only come into view, so the user row shows if it showed before.
    FilterParser filter;
    filter.Parse(ui->filterBar->text());
    bool anyFolder = i_userKnown && !ip_userRow->isHidden();
    for (const Folder& touched : folders) {
        ResultNodeFolder folder(touched.row, touched.node);
        // The call stands left of the || so that it runs for each folder. The other way round, the
        // first folder shown would leave the remaining ones unfiltered.
        anyFolder = ResultFilter::ApplyToFolder(filter, folder) || anyFolder;
    }
    SetShown(ip_userRow, anyFolder);
    QList<QTreeWidgetItem*> changed;
    changed.reserve(folders.size());
    for (const Folder& folder : folders)
        changed.append(folder.row);
    return changed;
}

// The flat list has no user or folder rows, so each result row repeats those cells itself. The
// user's texts are the same for the whole batch and are made once, before the loop.
void SearchResultsForm::addFlat(const Item& i_batch, const QList<Item>& i_results) {
    const Item userItem = i_batch.hasItem("user");
    const QString user = userItem.asString();
    const QString free = FreeText(i_batch);
    const QString speed = SpeedText(i_batch);
    QList<QTreeWidgetItem*> rows;
    rows.reserve(i_results.size());
    for (const Item& result : i_results) {
        auto* row = new SearchResultListItem(static_cast<QTreeWidget*>(nullptr));
        row->setText(kUser, user);
        row->setText(kFree, free);
        row->setText(kSpeed, speed);
        row->setFolder(result.hasItem("search_result_file_folder").asString());
        SetResultCells(row, result);
        indexForMarks(userItem.body(), result, row);
        // Here the mark belongs to the single result, whereas addRows puts it on the user row for
        // the whole batch.
        if (result.isConnected("is_private"))
            row->setData(kFree, Qt::UserRole, true);
        Item node = NewNode("search_result_node", row);
        node += result;
        rows.append(row);
    }
    // One insertion for the whole batch, laid out alone at the end of the list.
    FilterParser filter;
    filter.Parse(ui->filterBar->text());
    // rows and i_results run in parallel, so index i names the same result in both. Hiding waits
    // until the rows are in the tree, because setHidden works through the view.
    ui->searchResultsTreeWidget->addAtEnd(rows, false, [&] {
        for (int i = 0; i < rows.size(); ++i)
            if (!FlatRowShown(filter, i_results.at(i)))
                rows.at(i)->setHidden(true);
    });
}

// Files a row under its user, folder and file name. A result that lacks one of the three is left
// out, so rowsOfFile cannot find its row.
void SearchResultsForm::indexForMarks(const ItemBody* ip_user, const Item& i_result,
                                      SearchResultListItem* ip_row) {
    const Item folder = i_result.hasItem("search_result_file_folder");
    const Item name = i_result.hasItem("search_result_file_name");
    if (!ip_user || folder.isNull() || name.isNull())
        return;
    m_marks.add(SearchMarkIndex::keyOf(ip_user, folder.body()->value.view(), name.body()->value.view()),
                ip_user, ip_row);
}

// Appends to o_rows the rows that stand for one file of one user, over the live tabs; what the
// vector already holds is kept. The folder and name are the stored bytes, as in indexForMarks, so
// that both build the same key.
void SearchResultsForm::rowsOfFile(const ItemBody* ip_user, std::string_view i_folder,
                                   std::string_view i_name, std::vector<SearchResultListItem*>& o_rows) {
    const std::size_t key = SearchMarkIndex::keyOf(ip_user, i_folder, i_name);
    QString name;
    for (const SearchResultsForm* tab : LiveObjects<SearchResultsForm>::All()) {
        const QTreeWidget* tree = tab->ui->searchResultsTreeWidget;
        tab->m_marks.forEach(key, ip_user, [&](SearchResultListItem* ip_row) {
            // Rows go only with their tab's tree; a row of a tree cleared meanwhile is not followed.
            if (!SearchResultListItem::isLive(ip_row) || ip_row->treeWidget() != tree)
                return;
            // Converted when the first usable row turns up, so a call that finds none makes no
            // text.
            if (name.isNull())
                name = QString::fromUtf8(i_name.data(), int(i_name.size()));
            // The key is a single number and different names can end in the same one, so the row's
            // whole file name is compared as well.
            if (ip_row->keys().fileName == name)
                o_rows.push_back(ip_row);
        });
    }
}
