#include "store/SaveWorker.h"

#include "store/Data.h"
#include "store/DataSaver.h"
#include "store/ItemBody.h"
#include "store/Log.h"
#include "store/Type.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <absl/container/flat_hash_map.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

const char* const kCategory = "Configuration Data";
const char* const kFilePrefix = "brindlex-client.dat";
// The file being written by a regular save; it does not begin with the data file prefix, so
// neither the loader nor the pruning ever takes it for a data file.
const char* const kUnfinishedName = "unfinished-brindlex-client.dat";
const std::size_t kChunk = 1 << 20;

// Writes through a buffer of its own; every short write throws.
class FileWriter {
public:
    explicit FileWriter(QFile& i_file) : m_file(i_file) { m_buffer.reserve(kChunk); }

    void writeInt(qint32 i_value) {
        char bytes[4];
        qToLittleEndian<qint32>(i_value, bytes);
        append(bytes, 4);
    }
    void writeString(const char* ip_bytes, std::size_t i_length) {
        writeInt(static_cast<qint32>(i_length));
        append(ip_bytes, i_length);
    }
    void flush() {
        if (!m_buffer.empty())
            writeOut(m_buffer.data(), m_buffer.size());
        m_buffer.clear();
    }

private:
    void append(const char* ip_bytes, std::size_t i_length) {
        if (m_buffer.size() + i_length > kChunk) {
            flush();
            if (i_length >= kChunk) {
                writeOut(ip_bytes, i_length);
                return;
            }
        }
        m_buffer.append(ip_bytes, i_length);
    }
    void writeOut(const char* ip_bytes, std::size_t i_length) {
        if (m_file.write(ip_bytes, static_cast<qint64>(i_length)) != static_cast<qint64>(i_length))
            throw DataSaveFailure();
    }

    QFile& m_file;
    std::string m_buffer;
};

// The password's setting is written, but never its value nor the link between the two.
struct PasswordLink {
    ItemBody* password = nullptr;
    Type* valueType = nullptr;

    bool operator()(const ItemBody* a, const ItemBody* b) const {
        return password && (a == password || b == password) && (a->type == valueType || b->type == valueType);
    }
};

quint64 packPair(qint32 i_low, qint32 i_high) {
    return (static_cast<quint64>(static_cast<quint32>(i_low)) << 32) | static_cast<quint32>(i_high);
}

// The type records, with ids from 1 upward in writing order, then the connections between
// written items, sorted.
void encode(FileWriter& io_writer, DataSnapshot& io_snapshot) {
    using Record = DataSnapshot::Record;
    absl::flat_hash_map<quintptr, qint32> ids;
    ids.reserve(io_snapshot.records.size());
    qint32 nextId = 1;
    io_writer.writeInt(static_cast<qint32>(io_snapshot.kinds.size()));
    for (const DataSnapshot::Kind& kind : io_snapshot.kinds) {
        const auto first = io_snapshot.records.begin() + static_cast<std::ptrdiff_t>(kind.first);
        const auto last = first + static_cast<std::ptrdiff_t>(kind.count);
        // The store's item order is that of the bodies' addresses.
        std::sort(first, last, [](const Record& a, const Record& b) { return a.key < b.key; });
        io_writer.writeString(kind.name.data(), kind.name.size());
        io_writer.writeInt(static_cast<qint32>(kind.count));
        for (auto record = first; record != last; ++record) {
            ids.emplace(record->key, nextId);
            io_writer.writeInt(nextId++);
            io_writer.writeString(io_snapshot.values.data() + record->offset, record->length);
        }
    }
    io_snapshot.values = std::string();

    std::vector<quint64> pairs;
    pairs.reserve(io_snapshot.pairs.size());
    for (const auto& pair : io_snapshot.pairs) {
        const auto a = ids.find(pair.first);
        const auto b = ids.find(pair.second);
        if (a == ids.end() || b == ids.end())
            continue;
        pairs.push_back(packPair(std::min(a->second, b->second), std::max(a->second, b->second)));
    }
    std::sort(pairs.begin(), pairs.end());
    io_writer.writeInt(static_cast<qint32>(pairs.size()));
    for (quint64 pair : pairs) {
        io_writer.writeInt(static_cast<qint32>(pair >> 32));
        io_writer.writeInt(static_cast<qint32>(pair & 0xffffffffu));
    }
}

bool writeFile(const QString& i_path, DataSnapshot& io_snapshot, QStringList& o_messages) {
    // The file holds the user's account and settings: it is the user's alone from the moment it
    // exists, whatever the umask, and a file it replaces loses any wider mode before it is written.
    const int fd = ::open(QFile::encodeName(i_path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC,
                          S_IRUSR | S_IWUSR);
    if (fd < 0 || ::fchmod(fd, S_IRUSR | S_IWUSR) != 0) {
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        if (fd >= 0)
            ::close(fd);
        o_messages << QString("Cannot open \"%1\" for writing: %2").arg(i_path, reason);
        return false;
    }
    QFile file;
    if (!file.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        o_messages << QString("Cannot open \"%1\" for writing: %2").arg(i_path, file.errorString());
        return false;
    }
    try {
        FileWriter writer(file);
        encode(writer, io_snapshot);
        writer.flush();
        if (!file.flush())
            throw DataSaveFailure();
    } catch (const DataSaveFailure&) {
        o_messages << QString("Writing \"%1\" failed: %2").arg(i_path, file.errorString());
        return false;
    }
    file.close();
    if (file.error() != QFileDevice::NoError) {
        o_messages << QString("Writing \"%1\" failed: %2").arg(i_path, file.errorString());
        return false;
    }
    return true;
}

// The data files of a folder, newest first: plain files (hidden ones too, no symbolic links)
// whose names begin with the data file prefix.
QFileInfoList dataFiles(const QString& i_folder) {
    QFileInfoList files;
    const QFileInfoList entries =
        QDir(i_folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Time);
    for (const QFileInfo& entry : entries)
        if (entry.fileName().startsWith(kFilePrefix) && !entry.isSymLink())
            files.append(entry);
    return files;
}

void runRegular(SaveJob& io_job) {
    const QString& versionFolder = io_job.path;
    const QString base = versionFolder + "/" + kFilePrefix;
    QString name;
    do
        name = QString("%1.%2").arg(base).arg(QDateTime::currentMSecsSinceEpoch());
    while (QFileInfo::exists(name));

    // The new file gets its name only once it is complete, so the newest data file is never a
    // partial one, and older files go only after that.
    const QString unfinished = versionFolder + "/" + kUnfinishedName;
    if (!writeFile(unfinished, io_job.snapshot, io_job.messages)) {
        QFile::remove(unfinished);
        io_job.messages << "Saving the client data failed; the previous data files are kept";
        return;
    }
    if (!QFile::rename(unfinished, name)) {
        QFile::remove(unfinished);
        io_job.messages << QString("Saving the client data failed: cannot rename the new file to \"%1\"; the "
                                   "previous data files are kept")
                               .arg(name);
        return;
    }
    const QDateTime now = QDateTime::currentDateTime();
    const QString saved = QFileInfo(name).absoluteFilePath();
    int kept = 0;
    for (const QFileInfo& file : dataFiles(versionFolder)) {
        if (file.absoluteFilePath() == saved)
            continue;
        if (file.lastModified() > now || ++kept > 2)
            QFile::remove(file.absoluteFilePath());
    }
    io_job.savedAs = name;
    io_job.ok = true;
}

} // namespace

DataSnapshot TakeDataSnapshot(const std::set<Type*>& i_saved,
                              const std::map<Type*, std::set<Type*>>& i_byConnection, bool i_everything) {
    DataSnapshot snapshot;
    PasswordLink isPasswordLink;
    isPasswordLink.valueType = d.hasType("global_value");
    if (Type* settings = d.hasType("global"))
        isPasswordLink.password = settings->hasItem("password").body();
    ItemBody* password = isPasswordLink.password;
    // Whether an item is written, judged by its type's rule alone.
    auto selected = [&](const ItemBody* ip_body) {
        if (i_everything || i_saved.count(ip_body->type))
            return true;
        const auto rule = i_byConnection.find(ip_body->type);
        if (rule == i_byConnection.end())
            return false;
        for (Type* partnerType : rule->second) {
            const auto partners = ip_body->connections.find(partnerType);
            if (partners == ip_body->connections.end())
                continue;
            for (const Item& partner : partners->second)
                if (!isPasswordLink(ip_body, partner.body()))
                    return true;
        }
        return false;
    };
    // The password's value goes only when another written item holds it too.
    auto heldByOther = [&](const ItemBody* ip_body) {
        for (const auto& group : ip_body->connections)
            for (const Item& partner : group.second)
                if (partner.body() != password && selected(partner.body()) &&
                    static_cast<qint64>(partner.body()->value.bytes().size()) <= kMaxDataFileString)
                    return true;
        return false;
    };

    std::map<std::string, Type*> types;
    d.types(types);
    std::vector<std::pair<Type*, bool>> chosen; // and whether whole
    std::size_t expected = 0;
    for (const auto& entry : types) {
        Type* type = entry.second;
        const bool whole = i_everything || i_saved.count(type) > 0;
        if (!whole && i_byConnection.count(type) == 0)
            continue;
        if (static_cast<qint64>(entry.first.size()) > kMaxDataFileString) {
            Log(kCategory, 1, "Not saving a type whose name is longer than a data file allows", Item());
            continue;
        }
        chosen.emplace_back(type, whole);
        expected += whole ? type->itemCount() : 0;
    }
    // A pair is taken at the end with the lower address, among the chosen types only.
    std::vector<Type*> chosenTypes;
    for (const auto& entry : chosen)
        chosenTypes.push_back(entry.first);
    std::sort(chosenTypes.begin(), chosenTypes.end());
    auto isChosen = [&](Type* ip_type) {
        return std::binary_search(chosenTypes.begin(), chosenTypes.end(), ip_type);
    };

    snapshot.records.reserve(expected);
    for (const auto& entry : chosen) {
        Type* type = entry.first;
        const bool whole = entry.second;
        DataSnapshot::Kind kind;
        kind.name = type->name();
        kind.first = snapshot.records.size();
        std::size_t tooLong = 0;
        for (const Item& item : type->items()) {
            ItemBody* body = item.body();
            if (!whole && !selected(body))
                continue;
            if (password && type == isPasswordLink.valueType && password->isConnected(body) &&
                !heldByOther(body))
                continue;
            const std::string& value = body->value.bytes();
            if (static_cast<qint64>(value.size()) > kMaxDataFileString) {
                ++tooLong;
                continue;
            }
            const quintptr key = reinterpret_cast<quintptr>(body);
            snapshot.records.push_back({key, snapshot.values.size(), static_cast<quint32>(value.size())});
            snapshot.values.append(value);
            for (const auto& group : body->connections) {
                if (!isChosen(group.first))
                    continue;
                for (auto it = group.second.upper_bound(Item(body)); it != group.second.end(); ++it)
                    if (!isPasswordLink(body, it->body()))
                        snapshot.pairs.emplace_back(key, reinterpret_cast<quintptr>(it->body()));
            }
        }
        if (tooLong > 0)
            Log(kCategory, 1,
                QString("Not saving %1 item(s) of the type \"%2\": their values are longer than %3 bytes")
                    .arg(tooLong)
                    .arg(QString::fromStdString(kind.name))
                    .arg(kMaxDataFileString),
                Item());
        kind.count = snapshot.records.size() - kind.first;
        snapshot.kinds.push_back(std::move(kind));
    }
    return snapshot;
}

void RunSaveJob(SaveJob& io_job) {
    if (io_job.kind == SaveJob::Regular)
        runRegular(io_job);
    else
        io_job.ok = writeFile(io_job.path, io_job.snapshot, io_job.messages);
    io_job.snapshot = DataSnapshot();
}

SaveWorker::SaveWorker(std::function<void(const std::shared_ptr<SaveJob>&)> i_finished)
    : m_finished(std::move(i_finished)) {}

SaveWorker::~SaveWorker() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void SaveWorker::submit(std::shared_ptr<SaveJob> i_job) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_queue.push_back(std::move(i_job));
        if (!m_thread.joinable())
            m_thread = std::thread(&SaveWorker::run, this);
    }
    m_changed.notify_all();
}

void SaveWorker::waitFor(const std::shared_ptr<SaveJob>& i_job) {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [&] { return i_job->finished; });
}

void SaveWorker::run() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
        if (m_queue.empty())
            return;
        std::shared_ptr<SaveJob> job = m_queue.front();
        m_queue.pop_front();
        lock.unlock();
        RunSaveJob(*job);
        lock.lock();
        job->finished = true;
        m_changed.notify_all();
        lock.unlock();
        if (m_finished)
            m_finished(job);
        lock.lock();
    }
}
