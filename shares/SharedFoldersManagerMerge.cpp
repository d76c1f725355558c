// Keeping the index in step with the disk: the background merge in slices, the audio answers, and
// the walks of the GUI thread (rescan of every share, a newly added share).
#include "shares/SharedFoldersManager.h"

#include "store/Data.h"
#include "store/Log.h"

#include <QDir>
#include <QFileInfo>
#include <QFileInfoList>
#include <QMetaObject>

#include <algorithm>
#include <iterator>
#include <string>
#include <unordered_map>

namespace {

// A folder's files by their exact name: names that differ only in case are different files.
using KnownFiles = std::unordered_map<std::string, Item>;

KnownFiles KnownFilesOf(Item i_folder) {
    KnownFiles known;
    for (Item file : i_folder.items("shared_file"))
        known.emplace(file.hasItem("shared_file_name").asStdString(), file);
    return known;
}

// The known file of that name, taken out of the set; else a new file under the folder.
// Either way its size is brought up to date. Returns whether the file is new.
bool TakeOrCreate(KnownFiles& io_known, Item i_folder, const QString& i_name, qint64 i_size, Item& o_file) {
    const Value size(static_cast<long long>(i_size));
    const auto found = io_known.find(i_name.toStdString());
    if (found != io_known.end()) {
        o_file = found->second;
        io_known.erase(found);
        if (o_file.hasItem("shared_file_size").value() != size)
            o_file += d["shared_file_size"]->item(size);
        return false;
    }
    o_file = i_folder.newItem("shared_file");
    o_file += d["shared_file_name"]->item(Value(i_name));
    o_file += d["shared_file_size"]->item(size);
    return true;
}

const QDir::Filters kListing = QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot;
const QDir::SortFlags kListingOrder = QDir::Name | QDir::IgnoreCase;

} // namespace

void SharedFoldersManager::onFoldersRescanned() {
    FileScanner::ScanResults& results = scanner.scanResults;
    Item scanned = d["is_scanned"]->globalItem();
    int merged = 0;
    for (auto root = results.begin(); root != results.end();) {
        Item share = d["shared_folder"]->hasItem(Value(root->first));
        if (share.isNull()) {
            // Removed since the walk: its folders go as unseen at the end.
            ++root;
            continue;
        }
        FileScanner::FolderMap& folders = root->second;
        while (!folders.empty()) {
            const auto folder = folders.begin();
            Item folderItem = d["shared_file_folder"]->item(Value(folder->first));
            share += folderItem;
            folderItem += scanned;
            KnownFiles known = KnownFilesOf(folderItem);
            // Only a folder with files has tokens: nothing would keep them otherwise.
            const std::vector<Item> tokens =
                folder->second.empty() ? std::vector<Item>() : folderTokens(folder->first);
            for (const auto& entry : folder->second) {
                ++merged;
                Item file;
                TakeOrCreate(known, folderItem, entry.first, entry.second.size(), file);
                if (isFileNameScannable(entry.first) && !file.isConnected("is_scanned"))
                    queueScanFile(folder->first + '/' + entry.first);
                tokenizeSharedFile(file, tokens);
            }
            for (auto& gone : known)
                gone.second.remove();
            folders.erase(folder);
            // The rest waits for the next turn; with nothing left, this turn also finishes.
            if (merged > kMergeSliceFiles && (!folders.empty() || std::next(root) != results.end())) {
                QMetaObject::invokeMethod(this, &SharedFoldersManager::onFoldersRescanned,
                                          Qt::QueuedConnection);
                return;
            }
        }
        root = results.erase(root);
    }

    g("shared_file_folder").notConnected("is_scanned").remove();
    results.clear();
    d["is_scanned"]->globalItem().disconnect("shared_file_folder");
    m_mergePending = false;
}

void SharedFoldersManager::onFileScanned(QString i_file, int i_bitrate, int i_length, int i_sampleRate,
                                         int i_bitsPerSample) {
    Log("File Scanning", 1, QString("Scanned %1").arg(i_file), Item());
    Item file = getSharedFileItem(i_file);
    if (file.isNull())
        return;
    const std::pair<const char*, int> values[] = {{"bitrate", i_bitrate},
                                                  {"length_seconds", i_length},
                                                  {"sample_rate", i_sampleRate},
                                                  {"bits_per_sample", i_bitsPerSample}};
    for (const auto& value : values)
        if (value.second != 0)
            file += d[value.first]->item(Value(value.second));
    file += d["is_scanned"]->globalItem();
}

void SharedFoldersManager::rescanShares() {
    // By value: the progress dialog lets events run during the walk, and a share removed
    // meanwhile must not be touched through a stale handle.
    QStringList roots;
    for (Item root : g("shared_folder"))
        roots << root.asString();
    filesAdded = 0;
    filesRemoved = 0;
    indexedFileCount = 0;

    emit folderScanningStarted();
    for (const QString& root : roots) {
        Item share = d["shared_folder"]->hasItem(Value(root));
        if (share.isNull())
            continue;
        share.disconnect("shared_file_folder");
        std::set<QString> visited;
        scanSharedFolder(root, root, visited);
    }
    emit folderScanningFinished();

    ItemSet orphans = g("shared_file_folder").notConnected("shared_folder").items("shared_file");
    filesRemoved += static_cast<qint32>(orphans.size());
    orphans.remove();
    d.removeDisconnectedItems();
    emit sharedFilesRescanned(filesAdded, filesRemoved);
}

Item SharedFoldersManager::addSharedFolder(QString i_path) {
    Item existing = d["shared_folder"]->hasItem(Value(i_path));
    if (existing.isNotNull())
        return existing;
    d["shared_folder"]->item(Value(i_path));
    indexedFileCount = 0;
    emit folderScanningStarted();
    std::set<QString> visited;
    scanSharedFolder(i_path, i_path, visited);
    emit folderScanningFinished();
    // Looked up again: the walk let events run.
    return d["shared_folder"]->hasItem(Value(i_path));
}

void SharedFoldersManager::scanSharedFolder(QString i_root, QString i_folder, std::set<QString>& i_visited) {
    if (!i_folder.startsWith(i_root))
        return;
    if (!foldersInScan.insert(i_folder).second)
        return;
    Log("Shared", 1, QString("Adding folder %1 as part of sharing %2").arg(i_folder, i_root), Item());

    Item folderItem = d["shared_file_folder"]->item(Value(i_folder));
    d["shared_folder"]->item(Value(i_root)) += folderItem;
    // The background merge drops every folder it has not marked when it ends; a folder indexed
    // here meanwhile is as current as any it has merged.
    if (m_mergePending)
        folderItem += d["is_scanned"]->globalItem();

    const QString canonical = QFileInfo(i_folder).canonicalFilePath();
    if (i_visited.insert(canonical).second) {
        const QFileInfoList entries = QDir(i_folder).entryInfoList(kListing, kListingOrder);
        // The files first, while no event can run and the handles are sure to be live; the
        // subfolders after, whose progress reports let queued work run.
        KnownFiles known = KnownFilesOf(folderItem);
        const bool hasFiles = std::any_of(entries.begin(), entries.end(),
                                          [](const QFileInfo& i_entry) { return i_entry.isFile(); });
        const std::vector<Item> tokens = hasFiles ? folderTokens(i_folder) : std::vector<Item>();
        for (const QFileInfo& entry : entries) {
            if (!entry.isFile())
                continue;
            const QString name = entry.fileName();
            Item file;
            if (TakeOrCreate(known, folderItem, name, entry.size(), file))
                ++filesAdded;
            if (isFileNameScannable(name) && !file.isConnected("is_scanned"))
                queueScanFile(entry.absoluteFilePath());
            tokenizeSharedFile(file, tokens);
            ++indexedFileCount;
        }
        for (auto& gone : known) {
            gone.second.remove();
            ++filesRemoved;
        }
        for (const QFileInfo& entry : entries)
            if (entry.isDir())
                scanSharedFolder(i_root, entry.absoluteFilePath(), i_visited);
        emit indexedFileCountUpdated(i_folder, indexedFileCount);
    }
    foldersInScan.erase(i_folder);
}
