// The harness's view of the own shares: the signals of the shared-folders manager and the
// commands that share a folder or a file, rescan and look into the index.
#include "Harness.h"

#include "shares/SearchParser.h"
#include "shares/SharedFoldersManager.h"
#include "store/Data.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace {

// At most this many coded paths are named by one "index-query" answer, and this many results
// by the lines of one batch; the rest is counted.
constexpr int kMaxQueryLines = 20;
// Names that other clients send are cut at this length.
constexpr int kMaxPeerWord = 120;

// Local paths hold whatever the disk holds: blanks, '%' and control characters are escaped so
// that one path stays one word of one line.
QString Word(const QString& i_text) {
    return EscapedWord(i_text);
}

QString PeerWord(const QString& i_text) {
    const QString word = Word(i_text.left(kMaxPeerWord));
    return i_text.size() > kMaxPeerWord ? word + "..." : word;
}

// One folder or file name of a path given to "share": no separator, no "." or "..".
bool IsPlainName(const QString& i_name) {
    return !i_name.isEmpty() && i_name != "." && i_name != ".." && !i_name.contains('/') &&
           !i_name.contains('\\');
}

// "<folder>\<name>:<size>" of one stored result.
QString ResultWord(Item i_result) {
    const QString folder = i_result.hasItem("search_result_file_folder").asString();
    const QString name = i_result.hasItem("search_result_file_name").asString();
    const QString path = folder == name ? name : folder + '\\' + name;
    return PeerWord(path) + ':' + i_result.hasItem("file_size").asString();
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
    connect(m, &SharedFoldersManager::searchProcessed, this, [](QString i_search, bool i_match) {
        Emit(QString("signal SharedFoldersManager.searchProcessed %1 %2")
                 .arg(i_match ? "true" : "false", OneLine(i_search)));
    });
    // The batch's results come first, as "content" lines in name order, so that a test that has
    // seen the signal line has every line of it.
    connect(m, &SharedFoldersManager::searchResults, this, [](Item i_batch) {
        const QString user = PeerWord(i_batch.hasItem("user").asString());
        const ItemSet results = i_batch.items("search_result");
        QStringList words;
        for (Item result : results)
            words << ResultWord(result);
        std::sort(words.begin(), words.end());
        for (int n = 0; n < std::min<int>(words.size(), kMaxQueryLines); ++n)
            Emit(QString("content SharedFoldersManager.searchResults %1 %2").arg(user, words.at(n)));
        if (words.size() > kMaxQueryLines)
            Emit(QString("content SharedFoldersManager.searchResults %1 +%2")
                     .arg(user)
                     .arg(words.size() - kMaxQueryLines));
        Emit(QString("signal SharedFoldersManager.searchResults %1 %2 %3")
                 .arg(user, i_batch.hasItem("search_request").asString())
                 .arg(results.size()));
    });
}

bool Harness::shareFile(const QString& i_user, const QStringList& i_words) {
    static const QRegularExpression userName("^[A-Za-z0-9_-]{1,64}$");
    if (!i_user.isEmpty() && !userName.match(i_user).hasMatch())
        return false;
    const QStringList parts = QString(i_words.at(0)).replace('\\', '/').split('/');
    if (!std::all_of(parts.begin(), parts.end(), IsPlainName) || !IsPlainName(i_words.at(1)))
        return false;
    bool sizeOk = false;
    const qint64 size = i_words.at(2).toLongLong(&sizeOk);
    if (!sizeOk || size < 0)
        return false;

    const QString root = QDir::homePath() + (i_user.isEmpty() ? "/share" : "/share-" + i_user);
    const QString folder = root + '/' + parts.join('/');
    QFile file(folder + '/' + i_words.at(1));
    // Sparse: only the size is written.
    if (!QDir().mkpath(folder) || !file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        !file.resize(size))
        return false;
    file.close();

    SharedFoldersManager* m = mp_sharedFolders;
    if (d["shared_folder"]->hasItem(Value(root)).isNotNull()) {
        m->rescanShares();
    } else {
        Item share = m->addSharedFolder(root);
        if (share.isNull())
            return false;
        if (i_user.isEmpty()) {
            share += d["shared_public"]->globalItem();
        } else {
            // The user alone, through a group of the user list that holds only that user.
            Item group = d["user_list_group"]->item(Value("share-" + i_user));
            Item listed = d["in_user_list"]->item(Value(i_user));
            d["user"]->item(Value(i_user)) += listed;
            listed += group;
            share += group;
        }
    }
    const Item folderItem = d["shared_file_folder"]->hasItem(Value(folder));
    Emit("result share " + Word(m->getSharedFileFolderCodedPath(folderItem).replace('/', '\\')));
    return true;
}

bool Harness::runShareCommand(const QString& i_command, const QString& i_rest) {
    SharedFoldersManager* m = mp_sharedFolders;
    if (i_command == "share-folder" && !i_rest.isEmpty()) {
        // As the add-shared-folder dialog does with "everyone" chosen.
        Item share = m->addSharedFolder(i_rest);
        if (share.isNotNull())
            share += d["shared_public"]->globalItem();
        Emit("result share-folder " + Word(i_rest));
    } else if (i_command == "share" || i_command == "share-private") {
        // "share <folder> <file> <size>", "share-private <user> <folder> <file> <size>"
        const QStringList words = i_rest.split(' ', Qt::SkipEmptyParts);
        const bool open = i_command == "share";
        if (words.size() != (open ? 3 : 4) ||
            !shareFile(open ? QString() : words.at(0), words.mid(open ? 0 : 1)))
            Emit("error " + i_command + ' ' + i_rest);
    } else if (i_command == "rescan") {
        m->rescanShares();
    } else if (i_command == "index-query" && !i_rest.isEmpty()) {
        // The files joined to every included token of the query.
        SearchParser parser;
        const bool usable = parser.SetSearchText(i_rest);
        const std::set<QString> tokens = parser.GetIncludedTokenSet();
        ItemSet files = tokens.empty() ? ItemSet() : m->filesWithTokens(tokens);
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
