/*
 * Keeps the shared-folder list and the application colours in step with the store, and carries out
 * the folder menu's actions and the colour reset. Unsharing and the reset change the store alone;
 * its events then come back to the handlers here, which drop the row or apply the palette again.
 * Rows are matched to folder items by the path text in column 0, so that text must stay equal to
 * the item's string.
 */
#include "app/MainWindow.h"

#include "app/ColorSelectionDialog.h"
#include "app/ShellDefaults.h"
#include "platform/Dialogs.h"
#include "shares/SharedFoldersManager.h"
#include "store/Data.h"
#include "store/EventHandler.h"
#include "store/ItemSet.h"
#include "store/PathNode.h"
#include "store/Type.h"
#include "ui_MainWindow.h"
#include "views/shares/AddSharedFolderDialog.h"
#include "views/transfers/TransfersForm.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QMenu>
#include <QStringList>
#include <QTreeWidget>
#include <QTreeWidgetItem>

namespace {

const char kFolder[] = "shared_folder";

// Who may reach a folder, from its joins as they are now.
QString AccessSummary(Item i_folder) {
    // The order decides: a folder joined to both shared_public and some groups reads as Everyone,
    // and one with no such joins gives an empty text.
    if (i_folder.isConnected("shared_public"))
        return QCoreApplication::translate("MainWindow", "Everyone");
    if (i_folder.isConnected("shared_userlist"))
        return QCoreApplication::translate("MainWindow", "User List");
    QStringList groups;
    for (const Item& group : i_folder.items("user_list_group"))
        groups << group.asString();
    // Case-sensitive, so upper case sorts first.
    groups.sort(Qt::CaseSensitive);
    return groups.join(", ");
}

QTreeWidgetItem* RowOf(QTreeWidget* ip_list, const QString& i_path) {
    for (int i = 0; i < ip_list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = ip_list->topLevelItem(i);
        if (row->text(0) == i_path)
            return row;
    }
    return nullptr;
}

} // namespace

// ---- Subscriptions ----

void MainWindow::subscribeSharedFolders() {
    Type* folders = d[kFolder];
    folders->itemAdded.addHandler(new EventHandler<MainWindow, Item>(this, &MainWindow::onSharedFolderAdded));
    folders->itemRemoved.addHandler(
        new EventHandler<MainWindow, Item>(this, &MainWindow::onSharedFolderRemoved));
    // Joins and their removal share one handler, since it works the summary out afresh instead of
    // tracking the difference.
    folders->connected.addHandler(
        new EventHandler<MainWindow, ConnectionInfo>(this, &MainWindow::onSharedFolderChange));
    folders->disconnected.addHandler(
        new EventHandler<MainWindow, ConnectionInfo>(this, &MainWindow::onSharedFolderChange));
}

void MainWindow::subscribeColorSettings() {
    // The path watches a setting being joined to a value, which is what resetColorSettings does
    // for each setting that has a default.
    PathNode* root = new PathNode(&d, "color_setting");
    new PathNode(root, "color_setting_value", ConnectEvent);
    d.addPathEventHandler(root, new EventHandler<MainWindow, Item>(this, &MainWindow::onColorSettingChanged));
}

// ---- Shared-folder list ----

void MainWindow::onSharedFolderAdded(Item i_folder) {
    // Column 1 stays empty until a join to an access item calls onSharedFolderChange.
    new QTreeWidgetItem(mp_ui->sharedFoldersList, QStringList{i_folder.asString()});
}

void MainWindow::onSharedFolderRemoved(Item i_folder) {
    // Deleting a tree item also takes it out of the list, and deleting null does nothing when no
    // row matches.
    delete RowOf(mp_ui->sharedFoldersList, i_folder.asString());
}

void MainWindow::onSharedFolderChange(ConnectionInfo i_info) {
    if (i_info.partner.isNull())
        return;
    const std::string& kind = i_info.partner.type()->name();
    // Joins to other types do not enter into AccessSummary, so the row is left alone.
    if (kind != "shared_public" && kind != "shared_userlist" && kind != "user_list_group")
        return;
    if (QTreeWidgetItem* row = RowOf(mp_ui->sharedFoldersList, i_info.item.asString()))
        row->setText(1, AccessSummary(i_info.item));
}

void MainWindow::onSharedFoldersListContextMenuRequested(QPoint i_point) {
    // Only a click on a row opens the menu, and its entries act on that row, whatever else is
    // selected.
    const QTreeWidgetItem* row = mp_ui->sharedFoldersList->itemAt(i_point);
    if (!row)
        return;
    // The path is kept, not the row: the slots run inside exec, and the row could go while the
    // menu is open.
    m_menuFolder = row->text(0);
    QMenu menu;
    QAction* permissions = menu.addAction(QIcon(":/icons/browse_icon"), tr("Set Folder Permissions"));
    connect(permissions, &QAction::triggered, this, &MainWindow::onSetFolderPermissions);
    QAction* unshare = menu.addAction(QIcon(":/icons/browse_icon"), tr("Unshare Folder"));
    connect(unshare, &QAction::triggered, this, &MainWindow::onUnshareFolder);
    // exec returns only after the chosen action has run, so the menu can live on the stack and the
    // path can be cleared next.
    menu.exec(mp_ui->sharedFoldersList->viewport()->mapToGlobal(i_point));
    m_menuFolder.clear();
}

void MainWindow::onSetFolderPermissions() {
    if (m_menuFolder.isEmpty())
        return;
    // Found, never made: a folder made here would be a share that was never scanned and has no
    // access flags.
    const Item folder = d[kFolder]->hasItem(Value(m_menuFolder));
    if (folder.isNull())
        return;
    (new AddSharedFolderDialog(folder, sharedFoldersManager, this))->show();
}

void MainWindow::onUnshareFolder() {
    if (m_menuFolder.isEmpty())
        return;
    Item folder = d[kFolder]->hasItem(Value(m_menuFolder));
    if (folder.isNull())
        return;
    // Its row goes with the item's removal event; the sweep takes the files only it kept.
    folder.remove();
    d.removeDisconnectedItems();
}

// ---- Colours ----

void MainWindow::onColorSettingChanged(Item) {
    // Starts from the palette in use, since only the six stored roles are replaced.
    QApplication::setPalette(StoredPalette(QApplication::palette()));
    if (transfersForm)
        transfersForm->recolorEntries();
}

void MainWindow::onSelectColors() {
    (new ColorSelectionDialog(this))->show();
}

void MainWindow::resetColorSettings() {
    // No is the preset button, and any answer but Yes leaves the colours alone.
    if (Dialogs::Obj()->question(nullptr, tr("Reset color settings?"),
                                 tr("Are you sure you want to reset your client's color settings?"),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    Type* values = d["color_setting_value"];
    const ItemSet settings = d["color_setting"]->items();
    for (Item setting : settings) {
        const Item fallback = setting.hasItem("color_setting_default_value");
        // The default is an item of another type, so its text is carried over to a
        // color_setting_value item; a setting without a default keeps its colour.
        if (fallback.isNotNull())
            setting += values->item(fallback.value());
    }
}
