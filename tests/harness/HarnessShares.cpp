// The harness's view of the own shares: the scan signals of the shared-folders manager and the
// commands that share a folder, rescan and look into the index.
#include "Harness.h"

#include "shares/SearchParser.h"
#include "shares/SharedFoldersManager.h"
#include "store/Data.h"

#include <QStringList>

#include <algorithm>

namespace {

// At most this many coded paths are named by one "index-query" answer; the rest is counted.
constexpr int kMaxQueryLines = 20;

// Local paths hold whatever the disk holds: blanks, '%' and control characters are escaped so
// that one path stays one word of one line.
QString Word(const QString& i_text) {
    QString word;
    for (const QChar c : i_text) {
        if (c.unicode() <= 0x20 || c.unicode() == 0x7f || c == '%')
            word += QString("%%1").arg(c.unicode(), 2, 16, QChar('0')).toUpper();
        else
            word += c;
    }
    return word;
}

QString Count(const char* i_label, quint64 i_count) {
    return QString("%1=%2").arg(i_label).arg(i_count);
}

} // namespace

void Harness::wireShares() {
    SharedFoldersManager* m = mp_sharedFolders;
    connect(m, &SharedFoldersManager::folderScanningStarted, this,
            [] { Emit("signal SharedFoldersManager.folderScanningStarted"); });
    connect(m, &SharedFoldersManager::indexedFileCountUpdated, this, [](QString i_folder, qint64 i_count) {
        Emit(QString("signal SharedFoldersManager.indexedFileCountUpdated %1 %2")
                 .arg(Word(i_folder))
                 .arg(i_count));
    });
    connect(m, &SharedFoldersManager::folderScanningFinished, this,
            [] { Emit("signal SharedFoldersManager.folderScanningFinished"); });
    connect(m, &SharedFoldersManager::sharedFilesRescanned, this, [](int i_added, int i_removed) {
        Emit(QString("signal SharedFoldersManager.sharedFilesRescanned %1 %2").arg(i_added).arg(i_removed));
    });
}

bool Harness::runShareCommand(const QString& i_command, const QString& i_rest) {
    SharedFoldersManager* m = mp_sharedFolders;
    if (i_command == "share-folder" && !i_rest.isEmpty()) {
        // As the add-shared-folder dialog does with "everyone" chosen.
        Item share = m->addSharedFolder(i_rest);
        if (share.isNotNull())
            share += d["shared_public"]->globalItem();
        Emit("result share-folder " + Word(i_rest));
    } else if (i_command == "rescan") {
        m->rescanShares();
    } else if (i_command == "index-query" && !i_rest.isEmpty()) {
        // The files joined to every included token of the query.
        SearchParser parser;
        const bool usable = parser.SetSearchText(i_rest);
        const std::set<QString> tokens = parser.GetIncludedTokenSet();
        ItemSet files;
        bool first = true;
        for (const QString& token : tokens) {
            const ItemSet joined = d["search_token"]->hasItem(Value(token)).items("shared_file");
            files = first ? joined : files.common(joined);
            first = false;
        }
        if (!usable)
            files.clear();
        QStringList paths;
        for (Item file : files)
            paths << m->getSharedFileCodedPath(file);
        std::sort(paths.begin(), paths.end());
        for (int n = 0; n < std::min<int>(paths.size(), kMaxQueryLines); ++n)
            Emit("content index-query " + Word(paths.at(n)));
        Emit(QString("result index-query %1").arg(files.size()));
    } else if (i_command == "index-lookup" && !i_rest.isEmpty()) {
        const Item file = m->getSharedFileItem(i_rest);
        if (file.isNull())
            Emit("result index-lookup none");
        else
            Emit(
                QString("result index-lookup %1 %2")
                    .arg(Word(m->getSharedFileCodedPath(file)), file.hasItem("shared_file_size").asString()));
    } else if (i_command == "index-state") {
        Emit(QStringList({"result index-state", Count("roots", d["shared_folder"]->itemCount()),
                          Count("folders", d["shared_file_folder"]->itemCount()),
                          Count("files", d["shared_file"]->itemCount()),
                          Count("tokens", d["search_token"]->itemCount()),
                          Count("read", g("is_scanned").itemCount("shared_file")),
                          QString("merge=%1").arg(m->isMergePending() ? "pending" : "done")})
                 .join(' '));
    } else {
        return false;
    }
    return true;
}
