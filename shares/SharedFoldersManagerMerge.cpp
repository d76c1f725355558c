// Keeping the index in step with the disk: the background merge in slices, the audio answers, and
// the walks of the GUI thread (rescan of every share, a newly added share).
#include "shares/SharedFoldersManager.h"

#include "store/Clock.h"
#include "store/Data.h"
#include "store/ItemBody.h"
#include "store/Log.h"
#include "store/Type.h"

#include <QDir>
#include <QFileInfo>
#include <QFileInfoList>
#include <QMetaObject>

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>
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

// The types a file is made of, looked up once per folder rather than by name per file.
struct FileTypes {
    Type* files = d["shared_file"];
    Type* names = d["shared_file_name"];
    Type* sizes = d["shared_file_size"];
    Type* tokens = d["search_token"];
    Type* scanned = d["is_scanned"];
};

// The known file of that name, taken out of the set; else a new file under the folder.
// Either way its size is brought up to date. Returns whether the file is new.
bool TakeOrCreate(KnownFiles& io_known, Item i_folder, Value i_name, qint64 i_size, Item& o_file,
                  const FileTypes& i_types) {
    const Value size(static_cast<long long>(i_size));
    const auto found = io_known.find(i_name.bytes());
    if (found != io_known.end()) {
        o_file = found->second;
        io_known.erase(found);
        if (o_file.body()->hasItem(i_types.sizes).value() != size)
            o_file += i_types.sizes->item(size);
        return false;
    }
    o_file = i_types.files->newItem();
    i_folder += o_file;
    o_file += i_types.names->item(std::move(i_name));
    o_file += i_types.sizes->item(size);
    return true;
}

const QDir::Filters kListing = QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot;
const QDir::SortFlags kListingOrder = QDir::Name | QDir::IgnoreCase;

} // namespace

void SharedFoldersManager::onFoldersRescanned() {
    FileScanner::ScanResults& results = scanner.scanResults;
    Item scanned = d["is_scanned"]->globalItem();
    const qint64 turnStart = Clock::NowMs();
    int merged = 0;
    logSkippedNames(scanner.skippedNames);
    scanner.skippedNames.clear();
    if (!m_mergeIndexesReserved) {
        reserveIndexesFor(results);
        m_mergeIndexesReserved = true;
    }
    // The paused folder is always the first one left; it is dropped whole (its handles unused)
    // when its root was walked again or unshared meanwhile.
    PausedFolder paused = std::move(m_pausedFolder);
    m_pausedFolder = PausedFolder();
    auto turnIsOver = [&] { return Clock::NowMs() - turnStart >= kMergeSliceMs; };
    auto nextTurn = [this] { m_mergeTurnTimer.start(); };
    for (auto root = results.begin(); root != results.end();) {
        if (m_rootsRescannedDuringMerge.count(root->first)) {
            // Walked again on the GUI thread since the worker's walk: the newer walk stands, and
            // the folders it reached are marked as seen.
            Item share = d["shared_folder"]->hasItem(Value(root->first));
            for (Item folder : share.items("shared_file_folder"))
                folder += scanned;
            root = results.erase(root);
            continue;
        }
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
            const FileScanner::FileList& list = folder->second;
            std::size_t n = 0;
            KnownFiles known;
            if (paused.paused && paused.root == root->first && paused.folder == folder->first) {
                n = paused.next;
                if (paused.filesChanged || folderItem.itemCount("shared_file") != paused.files) {
                    // Handles may be stale or files new: the folder's files now, less those
                    // merged already.
                    known = KnownFilesOf(folderItem);
                    for (std::size_t done = 0; done < n; ++done)
                        known.erase(std::string(list.nameBytes(done)));
                } else {
                    known = std::move(paused.known);
                }
            } else {
                known = KnownFilesOf(folderItem);
            }
            paused = PausedFolder();
            const FileTypes types;
            // Only a folder with files is given tokens.
            if (!list.empty())
                tokenizeSharedFolder(folderItem);
            for (; n < list.size(); ++n) {
                ++merged;
                Item file;
                const std::string_view name = list.nameBytes(n);
                TakeOrCreate(known, folderItem, Value(std::string(name)), list.fileSize(n), file, types);
                if (isFileNameScannable(name) && !file.body()->isConnected(types.scanned))
                    queueScanFile(folder->first + '/' + list.name(n));
                tokenizeSharedFileName(file, types.names, types.tokens);
                if (n + 1 < list.size() && (merged >= kMergeSliceMaxFiles || turnIsOver())) {
                    // The folder's files not met yet stay joined until it is done.
                    m_pausedFolder.paused = true;
                    m_pausedFolder.root = root->first;
                    m_pausedFolder.folder = folder->first;
                    m_pausedFolder.next = n + 1;
                    m_pausedFolder.known = std::move(known);
                    m_pausedFolder.files = folderItem.itemCount("shared_file");
                    nextTurn();
                    return;
                }
            }
            for (auto& gone : known)
                gone.second.remove();
            folders.erase(folder);
            // The rest waits for the next turn; with nothing left, this turn also finishes.
            if ((merged > kMergeSliceFiles || turnIsOver()) &&
                (!folders.empty() || std::next(root) != results.end())) {
                nextTurn();
                return;
            }
        }
        root = results.erase(root);
    }

    // Folders the walk did not meet go with their files, which would else keep their tokens.
    ItemSet unseen = g("shared_file_folder").notConnected("is_scanned");
    unseen.items("shared_file").remove();
    unseen.remove();
    results.clear();
    d["is_scanned"]->globalItem().disconnect("shared_file_folder");
    m_mergePending = false;
    m_mergeIndexesReserved = false;
    m_rootsRescannedDuringMerge.clear();
}

void SharedFoldersManager::onSharedFileRemoved(Item /*i_file*/) {
    if (m_pausedFolder.paused)
        m_pausedFolder.filesChanged = true;
}

void SharedFoldersManager::reserveIndexesFor(const FileScanner::ScanResults& i_results) {
    // Grown once before the first turn, so that no later turn stalls on a rehash of an index that
    // a million files have filled. A file brings at most one new name, size and title token.
    std::size_t files = 0;
    for (const auto& root : i_results)
        for (const auto& folder : root.second)
            files += folder.second.size();
    for (const char* type : {"shared_file", "shared_file_name", "shared_file_size", "search_token"}) {
        Type* index = d[type];
        const std::size_t known = static_cast<std::size_t>(index->itemCount());
        if (files > known)
            index->reserve(files - known);
    }
}

void SharedFoldersManager::onFileScanned(QString i_file, int i_bitrate, int i_length, int i_sampleRate,
                                         int i_bitsPerSample) {
    Log("File Scanning", 1, QString("Scanned %1").arg(i_file), Item());
    m_audioRequests.erase(QDir::cleanPath(i_file));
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
        if (d["shared_folder"]->hasItem(Value(root)).isNull())
            continue;
        if (m_mergePending)
            m_rootsRescannedDuringMerge.insert(root);
        // Every folder stays joined while the walk runs (it lets events run: requests, searches,
        // the sweep); those it did not reach are cut once it has decided.
        std::set<QString>& seen = m_foldersSeenByWalk[root];
        seen.clear();
        std::set<QString> visited;
        scanSharedFolder(root, root, visited);
        const std::set<QString> reached = std::move(m_foldersSeenByWalk[root]);
        m_foldersSeenByWalk.erase(root);
        Item share = d["shared_folder"]->hasItem(Value(root));
        ItemSet unseen;
        for (Item folder : share.items("shared_file_folder"))
            if (!reached.count(folder.asString()))
                unseen.insert(folder);
        for (Item folder : unseen)
            share.disconnect(folder);
    }
    emit folderScanningFinished();

    filesRemoved += removeOrphanedFolders();
    d.removeDisconnectedItems();
    emit sharedFilesRescanned(filesAdded, filesRemoved);
}

void SharedFoldersManager::logSkippedNames(const QStringList& i_names) {
    // Bounded: a tree of such names is logged in part, not kept whole.
    constexpr std::size_t kMaxLogged = 10000;
    for (const QString& name : i_names)
        if (m_loggedSkippedNames.size() < kMaxLogged && m_loggedSkippedNames.insert(name).second)
            Log("Shared", 1,
                QString("Not sharing %1: its name is not valid in the file-name encoding").arg(name), Item());
}

qint32 SharedFoldersManager::removeOrphanedFolders() {
    const ItemSet orphans = g("shared_file_folder").notConnected("shared_folder");
    ItemSet files = orphans.items("shared_file");
    const qint32 count = static_cast<qint32>(files.size());
    files.remove();
    for (Item folder : orphans)
        folder.remove();
    return count;
}

void SharedFoldersManager::onSharedFolderRemoved(Item /*i_root*/) {
    // After the removal has finished: then its folders are joined to no root unless another holds them.
    if (m_removalQueued)
        return;
    m_removalQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_removalQueued = false;
            removeOrphanedFolders();
        },
        Qt::QueuedConnection);
}

QString SharedFoldersManager::normalizedRoot(const QString& i_path) {
    QString path;
    path.reserve(i_path.size());
    for (QChar c : i_path) {
        if (c == '/' && path.endsWith('/'))
            continue;
        path += c;
    }
    while (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    return path;
}

void SharedFoldersManager::normalizeStoredRoot(Item i_root) {
    const QString path = normalizedRoot(i_root.asString());
    if (path == i_root.asString())
        return;
    Item root = d["shared_folder"]->item(Value(path));
    for (const char* flag : {"shared_public", "shared_userlist", "visible_to_non_shared"})
        if (i_root.isConnected(flag))
            root += d[flag]->globalItem();
    for (Item group : i_root.items("user_list_group"))
        root += group;
    // The folders below keep their items (and audio values); the root's own folder, keyed by the
    // old text, is not met by the next scan and goes at the end of its merge.
    for (Item folder : i_root.items("shared_file_folder"))
        root += folder;
    i_root.remove();
}

Item SharedFoldersManager::addSharedFolder(QString i_path) {
    return addNormalizedSharedFolder(normalizedRoot(i_path));
}

Item SharedFoldersManager::addNormalizedSharedFolder(const QString& i_path) {
    Item existing = d["shared_folder"]->hasItem(Value(i_path));
    if (existing.isNotNull())
        return existing;
    d["shared_folder"]->item(Value(i_path));
    if (m_mergePending)
        m_rootsRescannedDuringMerge.insert(i_path);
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
    // Reached by this walk, even when another walk is in it right now: it is on disk.
    const auto seen = m_foldersSeenByWalk.find(i_root);
    if (seen != m_foldersSeenByWalk.end())
        seen->second.insert(i_folder);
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
        logSkippedNames(FileScanner::UnlistableNames(i_folder));
        // The files first, while no event can run and the handles are sure to be live; the
        // subfolders after, whose progress reports let queued work run.
        KnownFiles known = KnownFilesOf(folderItem);
        const FileTypes types;
        const bool hasFiles = std::any_of(entries.begin(), entries.end(),
                                          [](const QFileInfo& i_entry) { return i_entry.isFile(); });
        if (hasFiles)
            tokenizeSharedFolder(folderItem);
        for (const QFileInfo& entry : entries) {
            if (!entry.isFile())
                continue;
            const QString name = entry.fileName();
            Item file;
            if (TakeOrCreate(known, folderItem, Value(name), entry.size(), file, types))
                ++filesAdded;
            if (isFileNameScannable(name) && !file.isConnected("is_scanned"))
                queueScanFile(entry.absoluteFilePath());
            tokenizeSharedFileName(file, types.names, types.tokens);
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
