/*
 * Acts on toolbar actions, the Delete key, double clicks, check boxes and finished downloads in
 * the transfers view. Apart from the single removal after a completion, entries leave through the
 * two batch methods, which bracket the manager's removal with work on the tree. Completion takes
 * two steps: an entry is first noted in m_pendingCompletions and handled later, and its removal in
 * between cancels the second step. Global settings link the check boxes to the automatic clearing.
 * Methods that need mp_manager for their work skip it when there is none.
 */
#include "views/transfers/TransfersForm.h"

#include "store/Clock.h"
#include "store/Data.h"
#include "store/EventHandler.h"
#include "store/GlobalSettings.h"
#include "store/ItemBody.h"
#include "store/TextHelpers.h"
#include "store/Type.h"
#include "transfers/TransferQueueManager.h"
#include "ui_TransfersForm.h"
#include "views/transfers/DownloadPathOpening.h"
#include "views/transfers/TransferColumns.h"
#include "widgets/ActionSetToolBar.h"
#include "widgets/EventToolBar.h"

#include <QDateTime>
#include <QIcon>
#include <QKeyEvent>
#include <QTreeWidget>
#include <QTreeWidgetItem>

namespace {

constexpr qint64 kStaleSecs = 299;
const char kDownloadIcon[] = ":/icons/download_icon";

// Off is stored as a missing key, not as "no"; the readers below test for "yes". Any other state,
// such as Qt::PartiallyChecked, leaves the setting as it was.
void SetClearSwitch(const char* i_key, int i_state) {
    if (i_state == Qt::Checked)
        SetGlobal(i_key, Value("yes"));
    else if (i_state == Qt::Unchecked)
        ClearGlobal(i_key);
}

// Text that Qt cannot parse gives an invalid QDateTime, which callers must expect; IsStale counts
// it as not old.
QDateTime TextTime(const Item& i_item) {
    return QDateTime::fromString(i_item.asString(), Qt::TextDate);
}

// More than 299 whole seconds from the time to now; an unreadable time is never old.
bool IsStale(const QDateTime& i_time, const QDateTime& i_now) {
    // secsTo drops fractions and is negative for a time still ahead, so 299 seconds gives false,
    // 300 gives true and a future time is not stale.
    return i_time.isValid() && i_time.secsTo(i_now) > kStaleSecs;
}

// A queued upload may go only once its user has been offline for 300 seconds or more.
bool UserLongOffline(const Item& i_user, const QDateTime& i_now) {
    if (i_user.isConnected("is_online"))
        return false;
    // A user with no recorded change of status does not count as long offline, so its queued
    // uploads stay.
    const Item change = i_user.hasItem("last_online_status_change");
    return change.isNotNull() && IsStale(TextTime(change), i_now);
}

void Report(EventToolBar* ip_events, QWidget* ip_tree, const QString& i_text, const QString& i_alert) {
    if (ip_events)
        ip_events->AddEvent(i_text, kDownloadIcon, ip_tree, i_alert, "download", false);
}

// Row lookups can come back empty, so a null row is accepted and ignored.
void ClearMark(QTreeWidgetItem* ip_row, int i_column) {
    if (ip_row)
        ip_row->setIcon(i_column, QIcon());
}

} // namespace

// The expand actions flip the current state, so the same action both expands and collapses. An
// unknown action is ignored.
void TransfersForm::onActionBarTriggered(QWidget* ip_widget, QString i_action) {
    Q_UNUSED(ip_widget)
    if (i_action == "expand_download_folders")
        setExpandDownloadFolders(!m_expandDownloadFolders);
    else if (i_action == "expand_download_users")
        setExpandDownloadUsers(!m_expandDownloadUsers);
    else if (i_action == "expand_upload_folders")
        setExpandUploadFolders(!m_expandUploadFolders);
    else if (i_action == "expand_upload_users")
        setExpandUploadUsers(!m_expandUploadUsers);
    else if (i_action == "clear_complete_downloads")
        clearCompleteDownloads();
    else if (i_action == "clear_complete_and_aborted_uploads")
        clearCompleteAndAbortedUploads();
    else if (i_action == "finish_uploads_and_quit")
        switchFinishUploadsAndQuit();
    else if (i_action == "open_download_folder")
        openDownloadFolder();
}

void TransfersForm::clearCompleteDownloads() {
    if (!mp_manager)
        return;
    // Listed straight from the status's own set, which the removal changes, without a copy of it.
    const Item complete = d["download_entry_status"]->item(Value("complete"));
    // The set can be null, and then nothing is removed. The vector made from it holds its own
    // items, so the set may shrink during the removal.
    const ItemSet* entries = complete.body()->partners(d["download_entry"]);
    if (entries)
        removeDownloadsInOneBatch(std::vector<Item>(entries->begin(), entries->end()));
}

void TransfersForm::removeDownloadsInOneBatch(const ItemSet& i_entries) {
    removeDownloadsInOneBatch(std::vector<Item>(i_entries.begin(), i_entries.end()));
}

void TransfersForm::removeDownloadsInOneBatch(std::vector<Item> i_entries) {
    if (!mp_manager || i_entries.empty())
        return;
    // A batch inside a batch (a removal from a store handler) is part of the outer one.
    if (mp_batchTree) {
        mp_manager->removeDownloads(std::move(i_entries));
        return;
    }
    // Held over the batch: the node items it removes at its end stay readable until then, even
    // one a handler removed meanwhile. Each entry goes with its file row's node item.
    Data::Busy busy(d);
    // The count is needed here and in the next line, before the vector is moved into the manager;
    // after the move its size can't be relied on.
    beginRemovalBatch(mp_ui->downloadsList, i_entries.size());
    // Two removals per entry, the entry and its node item: 40 entries announce 80.
    d.expectRemovals(2 * i_entries.size());
    mp_manager->removeDownloads(std::move(i_entries));
    endRemovalBatch(false);
}

void TransfersForm::removeUploadsInOneBatch(const ItemSet& i_entries) {
    if (!mp_manager || i_entries.empty())
        return;
    // mp_batchTree is shared by both lists, so uploads removed during a download batch join that
    // batch too.
    if (mp_batchTree) {
        mp_manager->removeUploads(i_entries);
        return;
    }
    // Declared before the batch begins so that it outlives endRemovalBatch, which still needs the
    // node items readable.
    Data::Busy busy(d);
    beginRemovalBatch(mp_ui->uploadsList, i_entries.size());
    d.expectRemovals(2 * i_entries.size());
    mp_manager->removeUploads(i_entries);
    endRemovalBatch(true);
}

void TransfersForm::clearCompleteAndAbortedUploads() {
    if (!mp_manager)
        return;
    const Item queued = d["upload_entry_status"]->item(Value("queued"));
    // Goes from the statuses to their entries, starting with those not linked to is_active. Queued
    // entries are taken out because they get their own test below.
    const ItemSet finished = d["upload_entry_status"]
                                 ->items()
                                 .notConnected("is_active")
                                 .items("upload_entry")
                                 .notConnected(queued);
    // This batch is over before the queued entries are listed, so the second list holds only what
    // is still there.
    removeUploadsInOneBatch(finished);

    const QDateTime now = Clock::Now();
    ItemSet gone;
    for (const Item& entry : queued.items("upload_entry"))
        if (UserLongOffline(entry.hasItem("user"), now))
            gone.insert(entry);
    removeUploadsInOneBatch(gone);
}

void TransfersForm::switchFinishUploadsAndQuit() {
    const char key[] = "finish_uploads_and_quit";
    // Read before the write, so it is the old state: with "yes" stored, "no" is written and the
    // label turns to [off].
    const bool on = IsVGlobal(key, Value("yes"));
    SetVGlobal(key, Value(on ? "no" : "yes"));
    if (mp_actionBar)
        mp_actionBar->setWidgetActionText(mp_ui->uploadsList, key,
                                          on ? tr("Finish Uploads and Quit [off]")
                                             : tr("Finish Uploads and Quit [on]"));
}

void TransfersForm::openDownloadFolder() {
    const QString folder = GetGlobal("download_folder").asString();
    if (!folder.isEmpty())
        OpenDownloadPath(folder);
}

void TransfersForm::onKeyPressedInDownloadList(QKeyEvent* ip_event) {
    if (ip_event && ip_event->key() == Qt::Key_Delete)
        deleteSelectedDownloads();
}

void TransfersForm::onKeyPressedInUploadList(QKeyEvent* ip_event) {
    if (ip_event && ip_event->key() == Qt::Key_Delete)
        deleteSelectedUploads();
}

void TransfersForm::deleteSelectedDownloads() {
    if (!mp_manager)
        return;
    // Every row's entries first: the removals take rows out of the tree.
    ItemSet entries;
    // A file row and the folder row above it may both be selected; the set keeps a shared entry
    // once, so it isn't handed over twice.
    for (QTreeWidgetItem* row : mp_ui->downloadsList->selectedItems())
        entries.add(getNodeDownloadEntryItems(row));
    removeDownloadsInOneBatch(entries);
}

void TransfersForm::deleteSelectedUploads() {
    if (!mp_manager)
        return;
    ItemSet entries;
    for (QTreeWidgetItem* row : mp_ui->uploadsList->selectedItems())
        entries.add(getNodeUploadEntryItems(row));
    removeUploadsInOneBatch(entries);
}

void TransfersForm::onDownloadListItemDoubleClicked(QTreeWidgetItem* ip_item, int i_column) {
    Q_UNUSED(i_column)
    if (!ip_item || !mp_manager)
        return;
    // The row is matched to its node by key. A row without such a node, or a node without an
    // entry, opens nothing.
    const Item node = d["download_list_node"]->hasItem(Value(rowKey(ip_item)));
    const Item entry = node.hasItem("download_entry");
    if (entry.isNull())
        return;
    OpenDownloadPath(mp_manager->getDownloadTargetPath(entry, true).replace('\\', '/'));
}

// onDownloadComplete reads the same key, so a change counts from the next completion on; entries
// already complete are not touched here.
void TransfersForm::onClearDownloadsCheckStateChanged(int i_state) {
    SetClearSwitch("clear_complete_downloads", i_state);
}

void TransfersForm::onClearUploadsCheckStateChanged(int i_state) {
    SetClearSwitch("clear_complete_aborted_uploads", i_state);
}

void TransfersForm::everyHalfMinute() {
    if (!mp_manager || !IsGlobal("clear_complete_aborted_uploads", Value("yes")))
        return;
    const QDateTime now = Clock::Now();
    ItemSet stale;
    for (const Item& entry : d["upload_entry"]->items()) {
        // A queued entry must pass two tests: its user long offline, and its own times old. Other
        // statuses go straight to the time test.
        if (entry.hasItem("upload_entry_status").asString() == "queued" &&
            !UserLongOffline(entry.hasItem("user"), now))
            continue;
        const Item changed = entry.hasItem("last_status_change_time");
        // A null receipt means no such time is known. With neither time there is nothing to
        // measure, and the entry stays.
        const QDateTime* receipt = mp_manager->receiptTimeOf(entry.hasItem("last_receipt_time"));
        if (changed.isNull() && !receipt)
            continue;
        // The later of the two times counts.
        QDateTime reference = changed.isNotNull() ? TextTime(changed) : QDateTime();
        // A change 400 seconds ago and a receipt 20 seconds ago give 20, so the entry stays. An
        // unreadable change time gives way to the receipt; without one the reference stays invalid
        // and is not stale.
        if (receipt && (!reference.isValid() || reference < *receipt))
            reference = *receipt;
        if (IsStale(reference, now))
            stale.insert(entry);
    }
    removeUploadsInOneBatch(stale);
}

void TransfersForm::noteDownloadComplete(Item i_download) {
    m_pendingCompletions.insert(i_download);
}

// Without this, a removed entry would still pass the check in onDownloadComplete and be read.
void TransfersForm::onCompletedEntryRemoved(Item i_entry) {
    m_pendingCompletions.erase(i_entry);
}

void TransfersForm::onDownloadComplete(Item i_download) {
    // Only an entry that still exists since its completion was noted; a removed one is never read.
    if (!m_pendingCompletions.hasItem(i_download))
        return;
    // Erased first, so a second call for the same completion does nothing.
    m_pendingCompletions.erase(i_download);
    raiseCompletionAlerts(i_download);
    // The removal comes last because the alerts read the entry's row, user and folder.
    if (mp_manager && IsGlobal("clear_complete_downloads", Value("yes")))
        mp_manager->removeDownload(i_download);
}

// Checks the file, then the folder, then the user, and removes each alert once it is reported so
// that it is not raised again. The entry must already have the complete status, or it would count
// as an open one in the folder and user checks.
void TransfersForm::raiseCompletionAlerts(const Item& i_download) {
    QTreeWidget* tree = mp_ui->downloadsList;
    EventToolBar* events = m_services.eventToolBar;
    const Item complete = d["download_entry_status"]->item(Value("complete"));

    Item fileAlert = i_download.hasItem("complete_download_alert");
    if (fileAlert.isNotNull()) {
        const QString name = i_download.hasItem("file_name").asString();
        Report(events, tree, name, QString("Download of file %1 complete").arg(name));
        ClearMark(downloadRowOf(i_download), TransferColumn::kFile);
        fileAlert.remove();
    }

    // The alerts are looked up first: most completions have none, and then no set is built.
    const Item user = i_download.hasItem("user");
    const Item folder = i_download.hasItem("remote_folder");
    Item folderAlert =
        user.isNotNull() && folder.isNotNull() ? d.item(user, folder, "complete_download_alert") : Item();
    // Only this user's entries in the folder count: with three entries and two complete, one is
    // left and the alert waits.
    if (folderAlert.isNotNull() &&
        folder.items("download_entry").connected(user).notConnected(complete).empty()) {
        const QString name = ToQString(GetFileName(folder.asStdString()));
        Report(events, tree, name, QString("Download of folder %1 complete").arg(name));
        if (!m_oldStyle) {
            QTreeWidgetItem* row = downloadRowOf(i_download);
            ClearMark(row ? row->parent() : nullptr, TransferColumn::kFolder);
        }
        folderAlert.remove();
    }

    // The count spares most completions the sets below. It comes after the folder alert's removal,
    // so that alert no longer counts.
    if (user.isNull() || user.itemCount("complete_download_alert") == 0)
        return;
    // Alerts linked to a folder belong to the case above and must not report the whole user as
    // complete.
    ItemSet userAlerts = user.items("complete_download_alert").notConnected("remote_folder");
    if (!userAlerts.empty() && user.items("download_entry").notConnected(complete).empty()) {
        const QString name = user.asString();
        Report(events, tree, name, QString("All download from user %1 complete").arg(name));
        if (!m_oldStyle)
            ClearMark(rowOfNode(user.hasItem("download_list_user_node")), TransferColumn::kUser);
        userAlerts.remove();
    }
}
