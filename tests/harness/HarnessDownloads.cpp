// The harness's download side: the commands the transfers view and the result menus would give
// the real transfer queue manager, and a line for each new download, its progress and its status.
#include "Harness.h"

#include "store/Clock.h"
#include "store/ConnectionInfo.h"
#include "store/Data.h"
#include "store/EventHandler.h"
#include "store/GlobalSettings.h"
#include "store/ItemSet.h"
#include "store/TextHelpers.h"
#include "store/Type.h"
#include "transfers/TransferQueueManager.h"

#include <QStringList>

#include <algorithm>
#include <vector>

namespace {

// At most this many entries are listed by one "downloads"; the rest is counted.
constexpr int kMaxDownloadLines = 50;
// A path word is cut beyond this many characters.
constexpr int kMaxPathWord = 1024;

// The system time moved by whole seconds, so that "clock +301" plays five minutes at once.
class OffsetClock : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime().addSecs(m_offsetSeconds); }
    qint64 m_offsetSeconds = 0;
};

OffsetClock& TheClock() {
    static OffsetClock clock;
    return clock;
}

// One space-free word: blanks, '%' and control characters are escaped, the length is bounded.
QString Word(const QString& i_text) {
    if (i_text.isEmpty())
        return "-";
    QString word = EscapedWord(i_text);
    if (word.size() > kMaxPathWord)
        word = word.left(kMaxPathWord) + "...";
    return word;
}

QString RemotePath(const Item& i_entry) {
    const std::string folder = i_entry.hasItem("remote_folder").asStdString();
    const std::string file = i_entry.hasItem("file_name").asStdString();
    const std::string path = folder.empty() ? file : folder + "\\" + file;
    return QString::fromUtf8(path.data(), static_cast<int>(path.size()));
}

QString EntryWords(const Item& i_entry) {
    return Word(i_entry.hasItem("user").asString()) + ' ' + Word(RemotePath(i_entry));
}

// "<user> <remote path>", the path with %XX for bytes a line cannot carry.
bool ParseUserAndPath(const QString& i_rest, QString& o_user, std::string& o_path) {
    o_user = i_rest.section(' ', 0, 0);
    const QString path = i_rest.section(' ', 1);
    if (o_user.isEmpty() || path.isEmpty())
        return false;
    o_path = QByteArray::fromPercentEncoding(path.toUtf8()).toStdString();
    return true;
}

// A line for every status an entry takes.
class StatusLines : public DataHandler {
public:
    void onJoined(ConnectionInfo i_info) {
        if (i_info.partner.type() != d["download_entry_status"])
            return;
        Emit(QString("status download %1 %2").arg(EntryWords(i_info.item), Word(i_info.partner.asString())));
    }
};

} // namespace

void Harness::wireDownloads() {
    TransferQueueManager* m = transferQueueManager;
    if (!m)
        return;
    connect(m, &TransferQueueManager::DownloadAdded, this,
            [](Item i_entry) { Emit("signal TransferQueueManager.DownloadAdded " + EntryWords(i_entry)); });
    connect(m, &TransferQueueManager::DownloadProgressed, this, [m](Item i_entry) {
        const qint64* position = m->positionOf(i_entry.hasItem("write_position"));
        Emit(QString("signal TransferQueueManager.DownloadProgressed %1 %2")
                 .arg(EntryWords(i_entry))
                 .arg(position ? *position : 0));
    });
    // Lives as long as the process, like the store it listens to.
    static StatusLines* lines = new StatusLines;
    d["download_entry"]->connected.addHandler(
        new EventHandler<StatusLines, ConnectionInfo>(lines, &StatusLines::onJoined));
}

bool Harness::runDownloadCommand(const QString& i_command, const QString& i_rest) {
    TransferQueueManager* m = transferQueueManager;
    if (i_command == "clock") {
        // "clock +<seconds>": from now on the client's time runs that far ahead of the system's.
        bool ok = false;
        const qint64 seconds = i_rest.startsWith('+') ? i_rest.mid(1).toLongLong(&ok) : 0;
        if (!ok || seconds < 0) {
            Emit("error clock " + OneLine(i_rest));
            return true;
        }
        TheClock().m_offsetSeconds = seconds;
        Clock::Install(&TheClock());
        Emit(QString("result clock +%1").arg(seconds));
        return true;
    }
    if (i_command == "finish-uploads-and-quit") {
        SetVGlobal("finish_uploads_and_quit", Value("yes"));
        Emit("result finish-uploads-and-quit");
        return true;
    }
    static const QStringList commands = {"download", "downloads", "pause",
                                         "resume",   "retry",     "remove-download"};
    if (!commands.contains(i_command))
        return false;
    if (!m) {
        Emit("error no transfer engine");
        return true;
    }
    if (i_command == "downloads") {
        std::vector<Item> entries;
        for (const Item& entry : d["download_entry"]->items())
            entries.push_back(entry);
        std::sort(entries.begin(), entries.end(), [](const Item& i_a, const Item& i_b) {
            return i_a.hasItem("download_order").asInt64() < i_b.hasItem("download_order").asInt64();
        });
        int shown = 0;
        for (const Item& entry : entries) {
            if (shown++ == kMaxDownloadLines)
                break;
            const QString status = entry.hasItem("download_entry_status").asString();
            const qint64* position = m->positionOf(entry.hasItem("write_position"));
            Emit(
                QStringList({"download", EntryWords(entry), Word(status),
                             entry.hasItem("file_size").asString(), QString::number(position ? *position : 0),
                             Word(entry.hasItem("denial_reason").asString()),
                             Word(m->getDownloadTargetPath(entry, status == "complete"))})
                    .join(' '));
        }
        if (entries.size() > static_cast<std::size_t>(kMaxDownloadLines))
            Emit(QString("downloads +%1").arg(entries.size() - kMaxDownloadLines));
        Emit(QString("result downloads %1").arg(entries.size()));
        return true;
    }
    QString user;
    std::string path;
    if (i_command == "download") {
        // "download <user> <size> <remote path>": one file, its own folder kept.
        const QString sizeText = i_rest.section(' ', 1, 1);
        bool ok = false;
        const qint64 size = sizeText.toLongLong(&ok);
        const QString afterSize = i_rest.section(' ', 0, 0) + ' ' + i_rest.section(' ', 2);
        if (!ok || size < 0 || !ParseUserAndPath(afterSize, user, path)) {
            Emit("error download " + OneLine(i_rest));
            return true;
        }
        const Item entry = m->addDownload(user, GetFileName(path), GetFolder(path), size, true, 0, "", false);
        Emit("result download " + EntryWords(entry) + ' ' +
             Word(entry.hasItem("download_entry_status").asString()));
        return true;
    }
    if (!ParseUserAndPath(i_rest, user, path)) {
        Emit("error " + i_command + ' ' + OneLine(i_rest));
        return true;
    }
    const Item entry = m->GetDownloadEntry(user, GetFileName(path), GetFolder(path));
    if (entry.isNull()) {
        Emit("error " + i_command + " no such download");
        return true;
    }
    if (i_command == "pause")
        m->pauseDownload(entry);
    else if (i_command == "resume")
        m->resumeDownload(entry);
    else if (i_command == "retry")
        m->requeueDownload(entry);
    else
        m->removeDownload(entry);
    Emit("result " + i_command);
    return true;
}
