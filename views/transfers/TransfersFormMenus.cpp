/*
 * Builds and shows the context menus of the download and upload lists from the selected rows.
 * Collect reduces the rows to a set of user names and a set of entries for either list style, with
 * the type names and row lookups passed in by each caller. The entry options come first, and the
 * user actions follow only when the rows name exactly one user.
 */
#include "views/transfers/TransfersForm.h"

#include "store/Data.h"
#include "store/Type.h"
#include "ui_TransfersForm.h"
#include "views/transfers/DownloadMenuOptions.h"
#include "views/transfers/UploadMenuOptions.h"

#include <QMenu>
#include <QSet>
#include <QTreeWidget>
#include <QTreeWidgetItem>

namespace {

// The user names and entries of the selected rows. With several rows selected, a row that stands
// for more than one entry adds only its user.
template <class EntriesOf, class UserRowOf>
void Collect(const QList<QTreeWidgetItem*>& i_rows, bool i_oldStyle, const char* i_fileNode,
             const char* i_entry, const char* i_userNode, EntriesOf i_entriesOf, UserRowOf i_userRowOf,
             QSet<QString>& o_users, ItemSet& o_entries) {
    for (QTreeWidgetItem* row : i_rows) {
        QString user;
        ItemSet entries;
        if (i_oldStyle) {
            // In the old style a row maps to one file node, which gives both user and entry.
            const Item node = d[i_fileNode]->hasItem(Value(TransfersForm::rowKey(row)));
            user = node.hasItem("user").asString();
            const Item entry = node.hasItem(i_entry);
            if (entry.isNotNull())
                entries.insert(entry);
        } else {
            // Otherwise the user is read from the user row this row belongs to. Without one, the
            // row can still add entries.
            QTreeWidgetItem* userRow = i_userRowOf(row);
            const Item userNode =
                userRow ? d[i_userNode]->hasItem(Value(TransfersForm::rowKey(userRow))) : Item();
            user = userNode.hasItem("user").asString();
            entries = i_entriesOf(row);
        }
        if (!user.isEmpty())
            o_users.insert(user);
        // A folder with five entries selected together with two files gives two entries; the
        // folder selected alone gives all five.
        if (i_rows.size() > 1 && entries.size() > 1)
            continue;
        o_entries.add(entries);
    }
}

} // namespace

void TransfersForm::appendUserActions(QMenu* ip_menu, const QString& i_user) {
    // The shell's per-user menu fills in the entries; the menu's objects live as long as the menu.
    // The per-user menu puts its own separator after entries already there.
    if (!m_services.appendUserActions)
        return;
    m_services.appendUserActions(ip_menu, i_user);
}

void TransfersForm::onDownloadsContextMenuRequested(QPoint i_point) {
    QTreeWidget* tree = mp_ui->downloadsList;
    const QList<QTreeWidgetItem*> rows = tree->selectedItems();
    if (rows.isEmpty())
        return;
    QSet<QString> users;
    ItemSet entries;
    Collect(
        rows, m_oldStyle, "download_list_node", "download_entry", "download_list_user_node",
        [this](QTreeWidgetItem* ip_row) { return getNodeDownloadEntryItems(ip_row); },
        [this](QTreeWidgetItem* ip_row) { return getDownloadNodeUserNode(ip_row); }, users, entries);

    QMenu menu;
    // The options live on the stack beside the menu and last until exec returns. Declared after
    // the menu, they are destroyed before it.
    DownloadMenuOptions options(&menu, entries, m_oldStyle, this, nullptr);
    if (users.size() == 1)
        appendUserActions(&menu, *users.begin());
    menu.exec(tree->viewport()->mapToGlobal(i_point));
}

void TransfersForm::onUploadsContextMenuRequested(QPoint i_point) {
    QTreeWidget* tree = mp_ui->uploadsList;
    const QList<QTreeWidgetItem*> rows = tree->selectedItems();
    if (rows.isEmpty())
        return;
    QSet<QString> users;
    ItemSet entries;
    Collect(
        rows, m_oldStyle, "upload_list_node", "upload_entry", "upload_list_user_node",
        [this](QTreeWidgetItem* ip_row) { return getNodeUploadEntryItems(ip_row); },
        [this](QTreeWidgetItem* ip_row) { return getUploadNodeUserNode(ip_row); }, users, entries);

    QMenu menu;
    UploadMenuOptions options(&menu, entries, this, nullptr);
    // Several rows of the same user count as one, because the names are a set.
    if (users.size() == 1)
        appendUserActions(&menu, *users.begin());
    // The point is taken as relative to the viewport, while exec needs screen coordinates.
    menu.exec(tree->viewport()->mapToGlobal(i_point));
}
