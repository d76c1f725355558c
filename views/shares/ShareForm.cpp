/*
 * Shows the folders and files one user shares, and lets them be downloaded, exported or browsed
 * to. SetShare takes the answer and starts the folder rows, and folderRowsBuilt finishes the view
 * once they exist; until then a folder to browse to waits in m_pendingFolder and an export is
 * refused. m_answered records that an outcome was reported, so a connection failure that comes
 * late adds no second message. When the share's item leaves the store, finished rows stay on
 * screen, while a build under way is cancelled.
 */
#include "views/shares/ShareForm.h"

#include "peer/PeerMessenger.h"
#include "platform/Dialogs.h"
#include "platform/UrlOpener.h"
#include "server/LoginPageAddress.h"
#include "shares/SharedFoldersManager.h"
#include "store/Data.h"
#include "store/EventHandler.h"
#include "store/GlobalSettings.h"
#include "store/LiveObjects.h"
#include "store/TextHelpers.h"
#include "store/Type.h"
#include "transfers/TransferQueueManager.h"
#include "ui_ShareForm.h"
#include "views/shares/ShareXmlText.h"
#include "views/shares/SharedUserFolderWidgetItem.h"
#include "widgets/ActionSetToolBar.h"
#include "widgets/EventToolBar.h"

#include <QFile>
#include <QMenu>
#include <QShowEvent>
#include <QXmlStreamWriter>

#include <algorithm>
#include <vector>

namespace {

const char kDownloadIcon[] = ":/icons/download_icon";

// Asked anew at each double-click, so a changed setting applies to tabs that are already open.
bool DoubleClickDownloadsFolders() {
    return IsGlobal("download_folders_on_double_click", Value("yes"));
}

} // namespace

ShareForm::ShareForm(QString user, const SharesServices& i_services, QWidget* parent)
    : ShareTreeForm(user, i_services, parent), ui(new Ui_ShareForm) {
    ui->setupUi(this);
    // Entered in the list of live forms, which FromTabItem searches to get from a tab item back to
    // its form.
    LiveObjects<ShareForm>::Add(this);
    setUpCommon(Widgets::Of(*ui), "user_share_tab", "share_folders", "share_form_splitter",
                "share_form_file_list");
    if (m_services.actionBar)
        m_services.actionBar->registerWidget(ui->fileList, "share_files");
    m_lockPrivateFolders = true;

    ui->messageBrowser->append(tr("Requesting file list..."));
    connect(ui->messageBrowser, &QTextBrowser::anchorClicked, this,
            [](const QUrl& i_url) { UrlOpener::Obj()->open(i_url); });
    if (m_services.messenger)
        connect(m_services.messenger, &PeerMessenger::ConnectionToUserFailed, this,
                &ShareForm::OnConnectionToUserFailed);
    const QString setting = "download_folders_on_double_click";
    GetGlobal(setting);
    d.addPathEventHandler(
        FollowGlobal(setting),
        new EventHandler<ShareForm, Item>(this, &ShareForm::OnDownloadFoldersOnDoubleClickToggled));
    // Called once by hand, so that the tree starts with the present setting and does not wait for
    // a change.
    OnDownloadFoldersOnDoubleClickToggled(GlobalSettingItem(setting));
}

ShareForm::~ShareForm() {
    LiveObjects<ShareForm>::Remove(this);
    // The rows go before the form they point into.
    clearFileList();
    clearFolderRows();
    delete ui;
}

ShareForm* ShareForm::FromTabItem(const Item& i_tab) {
    return LiveObjects<ShareForm>::Find(i_tab);
}

QTextBrowser* ShareForm::messageBrowser() const {
    return ui->messageBrowser;
}

QTreeWidgetItem* ShareForm::newFolderRow() {
    return new SharedUserFolderWidgetItem;
}

// The widget passed here is the one the event is filed under; showEvent uses the folder tree to
// take its events away again.
void ShareForm::reportEvent(QWidget* ip_widget) {
    if (m_services.eventToolBar)
        m_services.eventToolBar->AddEvent(m_user, ":/icons/browse_icon", ip_widget, QString(), "browse",
                                          false);
}

// Accepts one share at a time: a null share, or a further one while m_share is set, is ignored.
// After OnUserShareItemRemoved has cleared m_share, the next share is taken and replaces the rows.
void ShareForm::SetShare(Item i_share) {
    if (m_share.isNotNull() || i_share.isNull())
        return;
    // A share that was taken away left its rows behind; a new one replaces them.
    clearFileList();
    clearFolderRows();
    // Set for an empty share too, since an answer without files is still an answer and a
    // connection failure must not be reported after it.
    m_answered = true;
    m_share = i_share;
    if (!i_share.isConnected("user_share_folder")) {
        ui->messageBrowser->append(
            tr("No files returned. The user is either not sharing any files, or is sharing "
               "all of their files privately."));
        reportEvent(ui->messageBrowser);
        return;
    }
    m_showsShare = true;
    // SetShare can get here again after a share was removed. A second subscription would run the
    // slot twice for each removal, so the flag allows just one.
    if (!m_removalSubscribed) {
        m_removalSubscribed = true;
        d["user_share"]->itemRemoved.addHandler(
            new EventHandler<ShareForm, Item>(this, &ShareForm::OnUserShareItemRemoved));
    }
    startFolderRows(i_share);
}

// Swaps the message text for the tree and then applies what the user asked for while the rows were
// being made.
void ShareForm::folderRowsBuilt() {
    ui->messageBrowser->hide();
    showTreeView();
    reportEvent(ui->folderTree);
    // The rows can be built more than once in a form's life; connecting each time would make one
    // double-click start several downloads.
    if (!m_doubleClicksConnected) {
        m_doubleClicksConnected = true;
        connect(ui->folderTree, &QTreeWidget::itemDoubleClicked, this, &ShareForm::OnFolderDoubleClicked);
        connect(ui->fileList, &QTreeWidget::itemDoubleClicked, this, &ShareForm::OnFileDoubleClicked);
    }
    // A filter typed while the rows were being made applies to them now.
    if (!ui->filterEdit->text().isEmpty())
        OnFilterTextChanged(ui->filterEdit->text());
    // Comes after the filter, so that the scroll position is worked out with the final rows shown.
    // The text is copied before the member is cleared because BrowseToFolderBytes takes a
    // reference and would otherwise see an empty one.
    if (!m_pendingFolder.empty()) {
        const std::string folder = m_pendingFolder;
        m_pendingFolder.clear();
        BrowseToFolderBytes(folder);
    }
}

// Reports a list that was too large to show. m_share is not set here, so with no share held
// before, an export still does nothing and a folder to browse to keeps waiting.
void ShareForm::ShowShareRefused(qint64 i_bound) {
    m_answered = true;
    ui->messageBrowser->append(tr("The user's file list was not shown: it holds more than %1 files and "
                                  "folders, more than one list may hold.")
                                   .arg(CommafyNumber(i_bound)));
    reportEvent(ui->messageBrowser);
}

void ShareForm::OnUserShareItemRemoved(Item i_item) {
    // The subscription covers the user_share type as a whole, so removals of other users' shares
    // arrive here as well.
    if (i_item != m_share)
        return;
    // Finished rows are left in place, but with m_share null they can no longer be exported, and
    // SetShare is free to take a new share.
    m_share = Item();
    // Rows half made would point at folders that are gone.
    if (isBuildingRows()) {
        cancelFolderRows();
        m_showsShare = false;
    }
}

void ShareForm::BrowseToFolder(QString i_folder) {
    // As the store keeps a text: its UTF-8 up to the first NUL.
    std::string bytes = i_folder.toStdString();
    // Without a NUL, find gives npos, the largest size, and min keeps the whole text. With a NUL
    // after two bytes, find gives 2 and the rest is cut off.
    bytes.resize(std::min(bytes.size(), bytes.find('\0')));
    BrowseToFolderBytes(bytes);
}

// Selects the folder's row and scrolls it to the top, or remembers the folder if the share or its
// rows are not ready. Only one folder can wait, so a later request replaces an earlier one.
void ShareForm::BrowseToFolderBytes(const std::string& i_folder) {
    if (m_share.isNull() || isBuildingRows()) {
        m_pendingFolder = i_folder;
        return;
    }
    Type* names = d.hasType("user_share_folder_name");
    const Item name = names ? names->hasItem(Value(i_folder)) : Item();
    // Folders of several users can hang on the same name item, so the loop looks for the one
    // connected to this form's share and stops there, whether or not it has a row.
    for (const Item& folder : name.items("user_share_folder")) {
        if (!folder.isConnected(m_share))
            continue;
        if (QTreeWidgetItem* row = rowOfFolder(folder)) {
            ui->folderTree->scrollToItem(row, QAbstractItemView::PositionAtTop);
            ui->folderTree->setCurrentItem(row);
        }
        return;
    }
}

// Reports the first failure for this user, and only if nothing was reported before. Setting
// m_answered keeps repeated failures from adding the same message again.
void ShareForm::OnConnectionToUserFailed(QString i_user, QString i_connectionType) {
    if (m_answered || i_user != m_user || i_connectionType != "P")
        return;
    m_answered = true;
    const int port = GetGlobal("listening_port").asString().toInt();
    // Escaped because the address goes into a quoted HTML attribute, where a bare ampersand or
    // quote could break the link.
    const QString address = PortTestPageAddress(port).toString(QUrl::FullyEncoded).toHtmlEscaped();
    ui->messageBrowser->append(
        tr("A connection could not be successfully formed to the user. If this is happening "
           "to you a lot, <a href=\"%1\">Check here</a> to make sure that your port is open.")
            .arg(address));
    reportEvent(ui->messageBrowser);
}

// A double-click on a folder either opens it or downloads it, so the tree's own expanding is
// switched off while downloading is on. The item passed is not used; the setting is read again.
void ShareForm::OnDownloadFoldersOnDoubleClickToggled(Item) {
    ui->folderTree->setExpandsOnDoubleClick(!DoubleClickDownloadsFolders());
}

void ShareForm::OnFolderDoubleClicked(QTreeWidgetItem* ip_item, int) {
    if (!DoubleClickDownloadsFolders())
        return;
    const Item folder = folderOfRow(ip_item);
    if (folder.isNotNull())
        DownloadFolder(folder, false, false);
}

void ShareForm::OnFileDoubleClicked(QTreeWidgetItem* ip_item, int) {
    downloadFileRow(ip_item);
}

void ShareForm::OnDownloadFile() {
    for (QTreeWidgetItem* row : ui->fileList->selectedItems())
        downloadFileRow(row);
}

// Queues one file, finding its owner by going from file to folder to share to user. If that chain
// yields no user, nothing is queued and the icon stays as it was. Excluded extensions are not
// tested here, unlike in DownloadFolder, because this file was picked by hand.
void ShareForm::downloadFileRow(QTreeWidgetItem* ip_row) {
    const Item file = fileOfRow(ip_row);
    if (file.isNull() || !m_services.transfers)
        return;
    const Item folder = file.hasItem("user_share_folder");
    const Item user = folder.hasItem("user_share").hasItem("user");
    if (user.isNull())
        return;
    m_services.transfers->addDownload(user.asString(), file.hasItem("user_share_file_name").asStdString(),
                                      folderPath(folder), file.hasItem("file_size").asInt64(), true, 0,
                                      std::string(), false);
    ip_row->setIcon(0, QIcon(kDownloadIcon));
}

// Queues the files of a folder and of the folders below it, paused if i_paused is set. Files
// directly in the chosen folder are passed with 0 and those from folders below with 1; a true
// i_isSubfolder gives 1 for the chosen folder too.
void ShareForm::DownloadFolder(Item i_folder, bool i_isSubfolder, bool i_paused) {
    if (i_folder.isNull() || !m_services.transfers)
        return;
    TransferQueueManager* transfers = m_services.transfers;
    visitFolderTree(i_folder, [&](const Item& folder, bool i_below) {
        const bool isSubfolder = i_isSubfolder || i_below;
        const QString user = folder.hasItem("user_share").hasItem("user").asString();
        // Ends the visit to this one folder; the callback returns nothing, so it does not tell the
        // walk to stop.
        if (user.isEmpty())
            return;
        const std::string path = folderPath(folder);
        const QList<Item> files =
            folder.items("user_share_file").sortAlphabeticBy("user_share_file_name", true, true);
        for (const Item& file : files) {
            const Item name = file.hasItem("user_share_file_name");
            // Checked for whole folders, where the user did not pick the files one by one.
            if (transfers->hasExcludedDownloadExtension(name.asString()))
                continue;
            transfers->addDownload(user, name.asStdString(), path, file.hasItem("file_size").asInt64(), false,
                                   isSubfolder ? 1 : 0, std::string(), i_paused);
            // A file without a row at the moment is queued all the same; just the icon is left
            // out.
            if (QTreeWidgetItem* row = rowOfFile(file))
                row->setIcon(0, QIcon(kDownloadIcon));
        }
    });
}

void ShareForm::OnDownloadFolder() {
    for (QTreeWidgetItem* row : ui->folderTree->selectedItems())
        DownloadFolder(folderOfRow(row), false, false);
}

void ShareForm::OnQueueFolderPaused() {
    for (QTreeWidgetItem* row : ui->folderTree->selectedItems())
        DownloadFolder(folderOfRow(row), false, true);
}

void ShareForm::addFolderEntries(QMenu* ip_menu) {
    ip_menu->addAction(QIcon(":/icons/transfer_icon"), tr("Download Folder"), this,
                       &ShareForm::OnDownloadFolder);
    ip_menu->addAction(QIcon(":/icons/pause_icon"), tr("Queue Folder Paused"), this,
                       &ShareForm::OnQueueFolderPaused);
}

void ShareForm::addFileEntries(QMenu* ip_menu) {
    ip_menu->addAction(QIcon(":/icons/transfer_icon"), tr("Download File(s)"), this,
                       &ShareForm::OnDownloadFile);
}

void ShareForm::OnActionBarTriggered(QWidget* ip_widget, QString i_action) {
    ShareTreeForm::OnActionBarTriggered(ip_widget, i_action);
    // The base class has handled its own actions by now; the two below concern the tab itself, so
    // a trigger for another widget ends here.
    if (ip_widget != this)
        return;
    if (i_action == "save_to_file") {
        // Nothing to save until every folder row is made.
        if (m_share.isNull() || isBuildingRows())
            return;
        QString suggested = m_user;
        // A slash in the user name would read as a folder in the suggested path, so a/b is offered
        // as a_b.
        suggested.replace('/', '_');
        const QString fileName =
            Dialogs::Obj()->saveFileName(this, tr("Export Share To File"), suggested, "XML files (*.xml)");
        if (!fileName.isEmpty())
            ExportToFile(fileName);
    } else if (i_action == "rebrowse_user") {
        emit rebrowseRequested(m_user);
    }
}

void ShareForm::showExportFailure(const QString& i_fileName) {
    Dialogs::Obj()->message(Dialogs::MessageKind::Warning, this, tr("Export Share To File"),
                            tr("The share could not be written to %1.").arg(i_fileName), QMessageBox::Ok,
                            QMessageBox::Ok);
}

// Writes the share as XML, one user element around nested folder elements. It follows the rows of
// the tree and not the store, and does not ask whether a row is hidden, so a filter does not
// shorten the export.
void ShareForm::ExportToFile(QString i_fileName) {
    QFile file(i_fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        showExportFailure(i_fileName);
        return;
    }
    QXmlStreamWriter writer(&file);
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    writer.writeStartElement("user");
    writer.writeAttribute("name", XmlSafeText(m_user));
    for (int i = 0; i < ui->folderTree->topLevelItemCount(); ++i)
        WriteSharedFolderToXML(writer, ui->folderTree->topLevelItem(i));
    writer.writeEndElement();
    writer.writeEndDocument();
    file.close();
    // Both are asked: the writer remembers a write that failed on the way, and the file reports
    // data still buffered that could not be written on closing. The test must therefore come after
    // close.
    if (writer.hasError() || file.error() != QFileDevice::NoError)
        showExportFailure(i_fileName);
}

// Writes one top-level folder row and everything below it, using a stack of its own so that deep
// nesting does not use up the call stack. A folder's files come after its subfolders: for A
// holding a subfolder B and a file f, the order is start A, start B, B's files, end B, f, end A.
void ShareForm::WriteSharedFolderToXML(QXmlStreamWriter& io_writer, QTreeWidgetItem* ip_row) {
    struct Frame {
        QTreeWidgetItem* row;
        // Index of the child row to enter next; once it reaches childCount, the folder's files are
        // written and its element is closed.
        int next;
    };
    auto start = [&io_writer](QTreeWidgetItem* ip_folderRow) {
        io_writer.writeStartElement("folder");
        io_writer.writeAttribute("name", XmlSafeText(ip_folderRow->text(0)));
    };
    std::vector<Frame> stack;
    start(ip_row);
    stack.push_back({ip_row, 0});
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next < top.row->childCount()) {
            // The index moves on before the push, because push_back may move the frames and leave
            // top dangling. For the same reason the loop continues without touching top again.
            QTreeWidgetItem* child = top.row->child(top.next++);
            start(child);
            stack.push_back({child, 0});
            continue;
        }
        const Item folder = folderOfRow(top.row);
        const QList<Item> files =
            folder.items("user_share_file").sortAlphabeticBy("user_share_file_name", true, true);
        for (const Item& item : files) {
            // The attributes that follow still belong to this element, so they must be written
            // before anything else is started.
            io_writer.writeEmptyElement("file");
            io_writer.writeAttribute("name", XmlSafeText(item.hasItem("user_share_file_name").asString()));
            io_writer.writeAttribute("size", CommafyNumber(item.hasItem("file_size").asInt64()));
            const Item mode = item.hasItem("bitrate_mode");
            // The bitrate attributes are left out when the store holds no value, so a missing one
            // means unknown and not zero.
            if (mode.isNotNull())
                io_writer.writeAttribute("bitrate_mode", mode.asString());
            const Item bitrate = item.hasItem("bitrate");
            if (bitrate.isNotNull())
                io_writer.writeAttribute("bitrate", QString::number(bitrate.asInt()));
        }
        io_writer.writeEndElement();
        stack.pop_back();
    }
}

void ShareForm::showEvent(QShowEvent* ip_event) {
    ShareTreeForm::showEvent(ip_event);
    // folderRowsBuilt raised its event to draw the user to this tab; once the form is shown, that
    // event has served its purpose.
    if (m_services.eventToolBar)
        m_services.eventToolBar->RemoveEvents(ui->folderTree);
}

// Closes the tab for good. Row building stops first, since it reads folders of the share that is
// about to be removed from the store.
void ShareForm::Delete() {
    cancelFolderRows();
    // Cleared before removeUserShare, so that OnUserShareItemRemoved does not take this removal
    // for one it has to handle.
    m_share = Item();
    // Done now and not left to the destructor, so that FromTabItem cannot return a form that is
    // merely waiting to be deleted.
    LiveObjects<ShareForm>::Remove(this);
    if (m_services.sharedFiles)
        m_services.sharedFiles->removeUserShare(m_user);
    removeTabItem();
    // Deletion waits for the event loop, so a caller or signal still running in this form can
    // return first.
    deleteLater();
}
