/*
 * Fills a context menu with the actions that suit the given download entries and runs the one the
 * user picks. The constructor chooses the actions by the number and status of the entries and
 * notes the user and folder they have in common; the slots then work on m_entries. Entries removed
 * from the store meanwhile leave m_entries through onDownloadEntryRemoved, so the slots check
 * again before they act. An alert is a "complete_download_alert" item, and what it is connected to
 * says what it waits for: an entry, a user and a folder, or a user alone.
 */
#include "views/transfers/DownloadMenuOptions.h"

#include "server/Server.h"
#include "store/Data.h"
#include "store/EventHandler.h"
#include "store/Type.h"
#include "transfers/TransferQueueManager.h"
#include "views/transfers/DownloadPathOpening.h"
#include "views/transfers/TransfersForm.h"

#include <QIcon>
#include <QMenu>
#include <QTreeWidgetItem>

#include <vector>

namespace {

const char kAlert[] = "complete_download_alert";
const char kAlertIcon[] = ":/icons/alert_icon";

QString StatusOf(const Item& i_entry) {
    return i_entry.hasItem("download_entry_status").asString();
}

bool IsComplete(const Item& i_entry) {
    return StatusOf(i_entry) == "complete";
}

bool IsPaused(const Item& i_entry) {
    return StatusOf(i_entry) == "paused";
}

// Being active is a connection of the status item, not one status text, so several statuses can
// count as active.
bool IsActive(const Item& i_entry) {
    return i_entry.hasItem("download_entry_status").isConnected("is_active");
}

// An empty set gives false, so no alert is offered where there is nothing to wait for.
bool AnyNotComplete(const ItemSet& i_entries) {
    for (const Item& entry : i_entries)
        if (!IsComplete(entry))
            return true;
    return false;
}

TransferQueueManager* ManagerOf(const TransfersForm* ip_form) {
    return ip_form ? ip_form->manager() : nullptr;
}

QTreeWidgetItem* RowOf(const TransfersForm* ip_form, const Item& i_node) {
    return ip_form ? ip_form->rowOfNode(i_node) : nullptr;
}

void Mark(QTreeWidgetItem* ip_row, int i_column) {
    if (ip_row)
        ip_row->setIcon(i_column, QIcon(kAlertIcon));
}

} // namespace

DownloadMenuOptions::DownloadMenuOptions(QMenu* menu, ItemSet entries, bool oldStyle, TransfersForm* form,
                                         QObject* parent)
    : QObject(parent), mp_form(form) {
    // Leaves the menu untouched and m_entries empty, and registers no handler.
    if (entries.empty() || !menu)
        return;
    m_entries = std::move(entries);
    m_oldStyle = oldStyle;
    if (!menu->actions().isEmpty())
        menu->addSeparator();

    const bool several = m_entries.size() > 1;
    // One entry of the set. With several selected, it alone decides whether a search can be run
    // again.
    const Item first = m_entries.item();
    if (!several && IsComplete(first))
        menu->addAction(QIcon(":/icons/play_icon"), tr("Open File"), this, &DownloadMenuOptions::OnOpenFile);
    menu->addAction(QIcon(":/icons/folder_icon"), tr("Open Folder"), this,
                    &DownloadMenuOptions::OnOpenFolder);
    // A single entry can be retried when it is neither complete nor active. Several are offered
    // the retry whatever their statuses.
    if (several || (!IsComplete(first) && !IsActive(first)))
        menu->addAction(QIcon(":/icons/transfer_icon"),
                        several ? tr("Retry downloads") : tr("Retry download"), this,
                        &DownloadMenuOptions::OnRetryDownloads);

    // Each label follows its own count, not the size of the selection. Of 5 entries with 1
    // complete, 1 paused and 3 others, the menu offers "Pause downloads" for the 3 and "Resume
    // download" for the 1.
    int pausable = 0;
    int paused = 0;
    for (const Item& entry : m_entries) {
        if (IsPaused(entry))
            ++paused;
        else if (!IsComplete(entry))
            ++pausable;
    }
    if (pausable > 0)
        menu->addAction(QIcon(":/icons/pause_icon"),
                        pausable == 1 ? tr("Pause download") : tr("Pause downloads"), this,
                        &DownloadMenuOptions::OnPauseDownloads);
    if (paused > 0)
        menu->addAction(QIcon(":/icons/pause_icon"),
                        paused == 1 ? tr("Resume download") : tr("Resume downloads"), this,
                        &DownloadMenuOptions::OnResumeDownloads);
    menu->addSeparator();
    menu->addAction(QIcon(":/icons/transfer_icon"), several ? tr("Remove downloads") : tr("Remove download"),
                    this, &DownloadMenuOptions::OnRemoveDownloads);

    // Set just when all entries lead to one user, and likewise for the folder below. A mixed
    // selection leaves them null, which hides the alerts that need them.
    const ItemSet users = m_entries.items("user");
    if (users.size() == 1)
        m_user = users.item();
    const ItemSet folders = m_entries.items("remote_folder");
    if (folders.size() == 1)
        m_remoteFolder = folders.item();

    // Built apart and put in only when it has something to offer.
    QMenu* alerts = new QMenu(tr("Notify me when..."), menu);
    alerts->setIcon(QIcon(kAlertIcon));
    if (!several && !first.isConnected(kAlert) && !IsComplete(first))
        alerts->addAction(tr("File download completes"), this, &DownloadMenuOptions::OnSetFileDownloadAlert);
    // Looks at all downloads from this user in the folder, not just the selected ones, so a
    // finished file still offers the alert while another in its folder is unfinished. An existing
    // alert for the same folder and user hides it.
    if (m_remoteFolder.isNotNull() && m_user.isNotNull() && d.item(m_remoteFolder, m_user, kAlert).isNull() &&
        AnyNotComplete(m_remoteFolder.items("download_entry").connected(m_user)))
        alerts->addAction(tr("Folder download completes"), this,
                          &DownloadMenuOptions::OnSetFolderDownloadAlert);
    // An alert without a folder is the one for the whole user, so folder alerts for this user do
    // not hide this action.
    if (m_user.isNotNull() && m_user.items(kAlert).notConnected("remote_folder").empty() &&
        AnyNotComplete(m_user.items("download_entry")))
        alerts->addAction(tr("All downloads from user complete"), this,
                          &DownloadMenuOptions::OnSetUserDownloadAlert);
    // The submenu has not been added to the menu yet, so deleting it here leaves no empty entry
    // behind.
    if (alerts->actions().isEmpty())
        delete alerts;
    else
        menu->addMenu(alerts);

    if (d.hasType("search_request_text")) {
        const Item search = first.hasItem("search_request_text");
        if (search.isNotNull()) {
            m_searchText = search.asString();
            menu->addAction(QIcon(":/icons/search_icon"), tr("Re-run Search: ") + m_searchText, this,
                            &DownloadMenuOptions::OnRerunSearch);
        }
    }

    // Keeps m_entries free of entries that leave the store while the menu is open; the destructor
    // takes the handler off again.
    d["download_entry"]->itemRemoved.addHandler(
        new EventHandler<DownloadMenuOptions, Item>(this, &DownloadMenuOptions::onDownloadEntryRemoved));
}

// Without this the store would go on calling onDownloadEntryRemoved on a destroyed object.
DownloadMenuOptions::~DownloadMenuOptions() {
    removeDataHandlers();
}

void DownloadMenuOptions::onDownloadEntryRemoved(Item i_entry) {
    m_entries.erase(i_entry);
}

void DownloadMenuOptions::OnRemoveDownloads() {
    // Needed just as a check here; the form does the removing.
    TransferQueueManager* manager = ManagerOf(mp_form);
    if (!manager)
        return;
    // One batch; each removal shrinks the set through the handler above, hence the copy.
    const ItemSet entries = m_entries;
    mp_form->removeDownloadsInOneBatch(entries);
}

// Walks a copy, because an entry removed during the loop changes m_entries through the handler and
// would break an iteration over it. The hasItem test skips entries that have gone by then. Pausing
// and resuming work the same way.
void DownloadMenuOptions::OnRetryDownloads() {
    if (TransferQueueManager* manager = ManagerOf(mp_form))
        for (const Item& entry : std::vector<Item>(m_entries.begin(), m_entries.end()))
            if (m_entries.hasItem(entry))
                manager->requeueDownload(entry);
}

// The status is read again at the click: an entry that was completed while the menu stood open is
// left alone.
void DownloadMenuOptions::OnPauseDownloads() {
    if (TransferQueueManager* manager = ManagerOf(mp_form))
        for (const Item& entry : std::vector<Item>(m_entries.begin(), m_entries.end()))
            if (m_entries.hasItem(entry) && !IsComplete(entry))
                manager->pauseDownload(entry);
}

void DownloadMenuOptions::OnResumeDownloads() {
    if (TransferQueueManager* manager = ManagerOf(mp_form))
        for (const Item& entry : std::vector<Item>(m_entries.begin(), m_entries.end()))
            if (m_entries.hasItem(entry) && IsPaused(entry))
                manager->resumeDownload(entry);
}

void DownloadMenuOptions::OnOpenFile() {
    TransferQueueManager* manager = ManagerOf(mp_form);
    if (m_entries.empty() || !manager)
        return;
    // The path is opened with forward slashes: "C:\Music\a.mp3" becomes "C:/Music/a.mp3".
    OpenDownloadPath(manager->getDownloadTargetPath(m_entries.item(), true).replace('\\', '/'));
}

// Opens the folder of one entry, even when the selection spans several folders.
void DownloadMenuOptions::OnOpenFolder() {
    TransferQueueManager* manager = ManagerOf(mp_form);
    if (m_entries.empty() || !manager)
        return;
    OpenDownloadPath(manager->getDownloadTargetFolder(m_entries.item(), true).replace('\\', '/'));
}

void DownloadMenuOptions::OnRerunSearch() {
    Server* server = mp_form ? mp_form->services().server : nullptr;
    if (!server)
        return;
    // The ticket goes to the results callback together with the text. Without a callback the
    // search still runs, but no results view is opened from here.
    const unsigned ticket = server->FileSearch(m_searchText, QString());
    if (mp_form->services().openSearchResults)
        mp_form->services().openSearchResults(ticket, m_searchText);
}

// The icon needs a row for the entry in the form; the alert is made with or without one.
void DownloadMenuOptions::OnSetFileDownloadAlert() {
    if (m_entries.empty())
        return;
    Item entry = m_entries.item();
    Mark(RowOf(mp_form, entry.hasItem("download_list_node")), 2);
    Item alert = d[kAlert]->newItem();
    alert += entry;
}

void DownloadMenuOptions::OnSetFolderDownloadAlert() {
    // A remaining entry keeps its user and folder in the store.
    if (m_entries.empty() || m_user.isNull() || m_remoteFolder.isNull())
        return;
    // The folder's node is looked up together with the user's node, since the same folder path can
    // stand under several users. The old style gets no icon here.
    if (!m_oldStyle)
        Mark(RowOf(mp_form, d.item(m_remoteFolder, m_user.hasItem("download_list_user_node"),
                                   "download_list_folder_node")),
             1);
    // Connected to both user and folder, which is the pair the constructor looks for before it
    // offers this alert again.
    Item alert = d[kAlert]->newItem();
    alert += m_user;
    alert += m_remoteFolder;
}

void DownloadMenuOptions::OnSetUserDownloadAlert() {
    if (m_entries.empty() || m_user.isNull())
        return;
    if (!m_oldStyle)
        Mark(RowOf(mp_form, m_user.hasItem("download_list_user_node")), 0);
    // Connected to the user alone; adding a folder would turn it into a folder alert for the
    // constructor's check.
    Item alert = d[kAlert]->newItem();
    alert += m_user;
}
