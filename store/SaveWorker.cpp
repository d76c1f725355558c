/*
 * Encodes a store snapshot into a data file and runs such writes one at a time on a background
 * thread. A submitted job waits in the queue until run takes it, performs it without the lock,
 * marks it finished and wakes the waiters. A regular job is written under a temporary name,
 * renamed, and only then are older files pruned; the other kind writes its target directly. Failed
 * opens, writes and renames become messages in the job and leave ok false. The mutex guards the
 * queue, the stop flag and the finished flag, so a job's outcome may be read only once finished is
 * seen.
 */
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
    // The byte count comes first and no terminator follows, so zero bytes inside the string
    // survive.
    void writeString(const char* ip_bytes, std::size_t i_length) {
        writeInt(static_cast<qint32>(i_length));
        append(ip_bytes, i_length);
    }
    // Has to be called after the last write: no destructor does it, and what is still buffered
    // would be lost.
    void flush() {
        if (!m_buffer.empty())
            writeOut(m_buffer.data(), m_buffer.size());
        m_buffer.clear();
    }

private:
    // Keeps the buffer within its reserved chunk. When a piece would not fit, the buffered bytes
    // go out first to keep the order, and a piece of a whole chunk or more then bypasses the
    // buffer.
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

// Puts the first id in the upper half, so sorting the packed numbers sorts by first id, then by
// second: (1, 5) gives 0x100000005 and comes before (2, 3), which gives 0x200000003.
quint64 packPair(qint32 i_low, qint32 i_high) {
    return (static_cast<quint64>(static_cast<quint32>(i_low)) << 32) | static_cast<quint32>(i_high);
}

// The type records, with ids from 1 upward in writing order, then the connections between
// written items, sorted.
void encode(FileWriter& io_writer, DataSnapshot& io_snapshot) {
    using Record = std::shared_ptr<const SavedRecord>;
    std::size_t total = 0;
    for (const DataSnapshot::Kind& kind : io_snapshot.kinds)
        total += kind.records.size();
    // Maps a record's key to its id in the file. Partners are looked up here, so all records must
    // have their ids before the first pair is built.
    absl::flat_hash_map<quintptr, qint32> ids;
    ids.reserve(total);
    qint32 nextId = 1;
    io_writer.writeInt(static_cast<qint32>(io_snapshot.kinds.size()));
    for (DataSnapshot::Kind& kind : io_snapshot.kinds) {
        // The store's item order is that of the bodies' addresses.
        std::sort(kind.records.begin(), kind.records.end(),
                  [](const Record& a, const Record& b) { return a->key < b->key; });
        io_writer.writeString(kind.name.data(), kind.name.size());
        io_writer.writeInt(static_cast<qint32>(kind.records.size()));
        for (const Record& record : kind.records) {
            ids.emplace(record->key, nextId);
            io_writer.writeInt(nextId++);
            io_writer.writeString(record->value.data(), record->value.size());
        }
    }

    std::vector<quint64> pairs;
    for (const DataSnapshot::Kind& kind : io_snapshot.kinds) {
        for (const Record& record : kind.records) {
            if (record->partners.empty())
                continue;
            // The lookup cannot fail, as the loop above gave each record an id.
            const qint32 a = ids.find(record->key)->second;
            for (quintptr partner : record->partners) {
                const auto b = ids.find(partner);
                // A partner outside the snapshot has no id, so the connection to it is left out.
                if (b == ids.end())
                    continue;
                // The smaller id goes first, so items 7 and 3 give (3, 7) whichever of them lists
                // the other.
                pairs.push_back(packPair(std::min(a, b->second), std::max(a, b->second)));
            }
        }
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
        // Read before the close below, which may change errno.
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        if (fd >= 0)
            ::close(fd);
        o_messages << QString("Cannot open \"%1\" for writing: %2").arg(i_path, reason);
        return false;
    }
    QFile file;
    // Once this succeeds the QFile owns the descriptor and closes it on every return. It is
    // unbuffered because FileWriter already gathers the bytes.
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
    // Closing can fail as well, so the error is checked after it and not only after the writes.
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
    // The name ends in the current time in milliseconds; if it is taken, the clock is read again
    // until the name is free.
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
    // QFile::rename does not replace an existing file, so a name taken in the meantime ends here
    // as a failure.
    if (!QFile::rename(unfinished, name)) {
        QFile::remove(unfinished);
        io_job.messages << QString("Saving the client data failed: cannot rename the new file to \"%1\"; the "
                                   "previous data files are kept")
                               .arg(name);
        return;
    }
    const QDateTime now = QDateTime::currentDateTime();
    // Both sides are compared as absolute paths, since the version folder may be given as a
    // relative one.
    const QString saved = QFileInfo(name).absoluteFilePath();
    int kept = 0;
    for (const QFileInfo& file : dataFiles(versionFolder)) {
        if (file.absoluteFilePath() == saved)
            continue;
        // With older files A, B and C, newest first, A and B stay and C goes, which leaves three
        // with the new one. A file dated later than now is removed without being counted, so it
        // does not use up one of the two places.
        if (file.lastModified() > now || ++kept > 2)
            QFile::remove(file.absoluteFilePath());
    }
    io_job.savedAs = name;
    io_job.ok = true;
}

} // namespace

void RunSaveJob(SaveJob& io_job) {
    if (io_job.kind == SaveJob::Regular)
        runRegular(io_job);
    else
        io_job.ok = writeFile(io_job.path, io_job.snapshot, io_job.messages);
    // Gives up the job's share of the records, so a job kept for its outcome does not hold them in
    // memory.
    io_job.snapshot = DataSnapshot();
}

SaveWorker::SaveWorker(std::function<void(const std::shared_ptr<SaveJob>&)> i_finished)
    : m_finished(std::move(i_finished)) {}

// The flag is set under the lock so that run cannot miss it between its check and its sleep. Jobs
// still queued are run and reported during the join, so whatever m_finished uses must outlive this
// call. Without a job there is no thread to join.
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
        // Started under the lock: the new thread waits in run until this block is left, and then
        // finds the job.
        if (!m_thread.joinable())
            m_thread = std::thread(&SaveWorker::run, this);
    }
    m_changed.notify_all();
}

// The job must have been submitted, or the wait does not end. It may return before m_finished has
// been called for the job.
void SaveWorker::waitFor(const std::shared_ptr<SaveJob>& i_job) {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [&] { return i_job->finished; });
}

void SaveWorker::run() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
        // The wait ends with an empty queue only when stopping, so a stop takes effect after the
        // last queued job.
        if (m_queue.empty())
            return;
        std::shared_ptr<SaveJob> job = m_queue.front();
        m_queue.pop_front();
        // The write runs unlocked, so submit does not have to wait for the disk.
        lock.unlock();
        RunSaveJob(*job);
        lock.lock();
        job->finished = true;
        m_changed.notify_all();
        // Unlocked again for the callback, which may therefore submit another job.
        lock.unlock();
        if (m_finished)
            m_finished(job);
        lock.lock();
    }
}
