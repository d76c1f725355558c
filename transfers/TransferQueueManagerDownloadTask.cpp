// The download side of file connections: matching a connection to its entry, handing it to a
// task, and what happens to the file and its folders when the task ends.
#include "transfers/TransferQueueManager.h"

#include "store/AddressText.h"
#include "store/Data.h"
#include "store/GlobalSettings.h"
#include "store/ItemSet.h"
#include "store/Log.h"
#include "store/Type.h"
#include "transfers/DownloadPaths.h"
#include "transfers/DownloadTask.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTcpSocket>

namespace {

const char* const kCategory = "Transfer Queue";

QString Address(const QObject* ip_object) {
    return AddressText(ip_object);
}

QString StatusOf(const Item& i_entry) {
    return i_entry.hasItem("download_entry_status").asString();
}

// A connection the manager will not use: closed at once, deleted on the next turn.
void CloseFileConnection(QTcpSocket* ip_socket) {
    ip_socket->disconnect();
    ip_socket->close();
    ip_socket->deleteLater();
}

// The entry of the task that sent the signal, found through its "download_task" item.
Item EntryOfTask(const QObject* ip_task) {
    if (!ip_task)
        return Item();
    return d["download_task"]->hasItem(Value(Address(ip_task))).hasItem("download_entry");
}

// Whether i_path lies below i_base (not i_base itself); both are cleaned first.
bool IsBelow(const QString& i_path, const QString& i_base) {
    const QString path = QDir::cleanPath(i_path);
    const QString base = QDir::cleanPath(i_base);
    return path.startsWith(base.endsWith('/') ? base : base + '/') && path.size() > base.size() + 1;
}

} // namespace

DownloadTask* TransferQueueManager::runningDownloadTask(const Item& i_entry) {
    DownloadTask* task = DownloadTask::fromItem(i_entry.hasItem("download_task"));
    return task && !task->isFinalized() ? task : nullptr;
}

void TransferQueueManager::OnFileConnection(QString i_user, QTcpSocket* ip_socket, uint i_requestID) {
    if (!ip_socket)
        return;
    // Peer text and numbers only look items up: nothing is made for a connection that matches none.
    const Item user = d["user"]->hasItem(Value(i_user));
    Log(kCategory, 1, QString("File connection created by user %1 for req %2").arg(i_user).arg(i_requestID),
        user);
    Item entry;
    if (user.isNotNull())
        for (const Item& candidate :
             d["remote_transfer_req"]->hasItem(Value(QString::number(i_requestID))).items("download_entry"))
            if (candidate.isConnected(user)) {
                entry = candidate;
                break;
            }
    if (entry.isNull()) {
        CloseFileConnection(ip_socket);
        Log(kCategory, 2, "Download not found, aborting", user);
        return;
    }
    const QString status = StatusOf(entry);
    if (status == "paused" || status == "complete") {
        CloseFileConnection(ip_socket);
        Log(kCategory, 2, QString("Download is %1, closing the file connection").arg(status), user);
        return;
    }
    // At most one task writes a partial file: the same number twice, or another entry that
    // lands on the same path, leaves the running task alone.
    if (runningDownloadTask(entry)) {
        CloseFileConnection(ip_socket);
        Log(kCategory, 2, "Download already running, closing the second file connection", user);
        return;
    }
    // A name another entry holds (an entry from before names were kept, or a changed folder
    // setting) is never shared: this entry takes a name of its own first.
    if (localFileNameTaken(entry, localFileNameOf(entry)))
        chooseLocalFileName(entry);
    const QString folder = getDownloadTargetFolder(entry, false);
    const QString localPath = getDownloadTargetPath(entry, false);
    for (const Item& taskItem : d["download_task"]->items()) {
        const Item other = taskItem.hasItem("download_entry");
        if (other.isNotNull() && other != entry && runningDownloadTask(other) &&
            getDownloadTargetPath(other, false) == localPath) {
            CloseFileConnection(ip_socket);
            Log(kCategory, 2,
                QString("Another download is writing %1, closing the file connection").arg(localPath), user);
            return;
        }
    }

    Log(kCategory, 1, QString("Ensuring folder %1 exists").arg(folder), user);
    QDir().mkpath(folder);

    qint64* position = nullptr;
    entry += newPositionItem("write_position", &position);
    SetDownloadEntryStatus(entry, "downloading");
    QDateTime* receiptTime = nullptr;
    entry += newReceiptTimeItem(&receiptTime);
    int* bytesPerSecond = nullptr;
    entry += newBytesPerSecondItem(&bytesPerSecond);

    const qint64 fileSize = entry.hasItem("file_size").asInt64();
    ip_socket->disconnect();
    DownloadTask* task = new DownloadTask(ip_socket, localPath, fileSize);
    entry += d["download_task"]->item(Value(Address(task)));
    connect(task, &DownloadTask::downloadError, this, &TransferQueueManager::OnDownloadError);
    connect(task, &DownloadTask::downloadProgress, this, &TransferQueueManager::OnDownloadProgress);
    connect(task, &DownloadTask::downloadComplete, this, &TransferQueueManager::OnDownloadComplete);
    task->start();
    Log(kCategory, 2, "Downloading", user);
}

void TransferQueueManager::OnDownloadError(QString i_reason) {
    Item entry = EntryOfTask(sender());
    if (entry.isNull())
        return;
    const Item user = entry.hasItem("user");
    Log(kCategory, 1,
        QString("Error downloading %1 from %2. %3")
            .arg(entry.hasItem("file_name").asString(), user.asString(), i_reason),
        user);
    SetDownloadEntryStatus(entry, "aborted");
}

void TransferQueueManager::OnDownloadComplete() {
    Item entry = EntryOfTask(sender());
    if (entry.isNull())
        return;
    if (IsGlobal("dont_split_downloads", Value("yes"))) {
        SetDownloadEntryStatus(entry, "complete");
        return;
    }
    const QString source = getDownloadTargetPath(entry, false);
    const QString target = getDownloadTargetPath(entry, true);
    QDir().mkpath(getDownloadTargetFolder(entry, true));
    // A move never replaces a file that is already there; rename falls back to copy and delete.
    QString failure;
    const QFileInfo existing(target);
    if (existing.exists() || existing.isSymLink()) {
        failure = "A file of that name already exists.";
    } else {
        QFile file(source);
        if (!file.rename(target))
            failure = file.errorString();
    }
    if (!failure.isEmpty()) {
        const QString text = QString("Moving %1 to %2 failed. Error string: %3").arg(source, target, failure);
        const Item user = entry.hasItem("user");
        Log(kCategory, 1, text, user);
        entry += d["denial_reason"]->item(Value(text));
    }
    SetDownloadEntryStatus(entry, "complete");
    RemoveDownloadDownloadingFolderIfAppropriate(entry);
}

void TransferQueueManager::RemoveDownloadDownloadingFolderIfAppropriate(Item entry) {
    if (entry.isConnected("single_download"))
        return;
    for (const Item& other : entry.hasItem("remote_folder").items("download_entry"))
        if (StatusOf(other) != "complete")
            return;
    // Only folders below the downloading part go; that part and whatever holds it stay.
    const QString base = DownloadBaseFolder(GetGlobal("download_folder").asString(),
                                            !IsGlobal("dont_split_downloads", Value("yes")), false);
    QString folder = QDir::cleanPath(getDownloadTargetFolder(entry, false));
    const int level = BoundedSubfolderLevel(entry.hasItem("remote_folder").asStdString(),
                                            entry.hasItem("subfolder_save_level").asInt());
    for (int n = 0; n <= level && IsBelow(folder, base); ++n) {
        QDir().rmdir(folder);
        folder = QFileInfo(folder).path();
    }
}

void TransferQueueManager::completeEmptyDownload(Item i_entry) {
    const QString path = getDownloadTargetPath(i_entry, true);
    QDir().mkpath(getDownloadTargetFolder(i_entry, true));
    if (!QFileInfo(path).isFile()) {
        // NewOnly: a file that appears meanwhile is left as it is, never truncated.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) && !QFileInfo(path).isFile()) {
            const Item user = i_entry.hasItem("user");
            Log(kCategory, 1,
                QString("Creating the empty file %1 failed. Error string: %2").arg(path, file.errorString()),
                user);
            SetDownloadEntryStatus(i_entry, "aborted");
            return;
        }
    }
    SetDownloadEntryStatus(i_entry, "complete");
}
