#include "store/DataSaver.h"
#include "store/GlobalSettings.h"

#include "store/BulkWriter.h"
#include "store/Data.h"
#include "store/ItemBody.h"
#include "store/Log.h"
#include "store/SaveWorker.h"
#include "store/SecretStore.h"
#include "store/Type.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

DataSaver* dataSaver = nullptr;

namespace {

const char* const kCategory = "Configuration Data";
const char* const kFilePrefix = "brindlex-client.dat";
const qsizetype kChunk = 1 << 20;

// Reads through a buffer of its own. It knows how much of the file is left, so no count or
// length can make it allocate more than the file holds; every short read throws.
class FileReader {
public:
    explicit FileReader(QFile& i_file)
        : m_file(i_file), m_left(std::max<qint64>(0, i_file.size() - i_file.pos())) {}

    qint32 readInt() {
        char bytes[4];
        readBytes(bytes, 4);
        return qFromLittleEndian<qint32>(bytes);
    }
    unsigned char readByte() {
        char byte = 0;
        readBytes(&byte, 1);
        return static_cast<unsigned char>(byte);
    }
    void readString(std::string& o_bytes) {
        const std::size_t length = static_cast<std::size_t>(readLength());
        if (m_chunk.size() - m_pos >= length) {
            // Mostly the whole string is in the buffer: taken from there, up to its first NUL.
            const char* bytes = m_chunk.data() + m_pos;
            o_bytes.assign(bytes, strnlen(bytes, length));
            m_pos += length;
            m_left -= static_cast<qint64>(length);
            return;
        }
        o_bytes.resize(length);
        if (length > 0)
            readBytes(&o_bytes[0], length);
        o_bytes.resize(strnlen(o_bytes.data(), o_bytes.size()));
    }
    void skipString() { skip(readLength()); }
    // A count of records of at least i_recordSize bytes each must fit in what is left.
    qint32 readCount(qint64 i_recordSize) {
        const qint32 count = readInt();
        if (count < 0 || count > m_left / i_recordSize)
            throw DataLoadFailure();
        return count;
    }

private:
    qint32 readLength() {
        const qint32 length = readInt();
        if (length < 0 || length > kMaxDataFileString || length > m_left)
            throw DataLoadFailure();
        return length;
    }
    void readBytes(char* op_bytes, std::size_t i_length) {
        if (static_cast<qint64>(i_length) > m_left)
            throw DataLoadFailure();
        while (i_length > 0) {
            if (m_pos == m_chunk.size())
                fill();
            const std::size_t step = std::min(i_length, m_chunk.size() - m_pos);
            std::memcpy(op_bytes, m_chunk.data() + m_pos, step);
            m_pos += step;
            op_bytes += step;
            i_length -= step;
            m_left -= static_cast<qint64>(step);
        }
    }
    void skip(qint64 i_length) {
        if (i_length > m_left)
            throw DataLoadFailure();
        while (i_length > 0) {
            if (m_pos == m_chunk.size())
                fill();
            const std::size_t step = std::min(static_cast<std::size_t>(i_length), m_chunk.size() - m_pos);
            m_pos += step;
            i_length -= static_cast<qint64>(step);
            m_left -= static_cast<qint64>(step);
        }
    }
    void fill() {
        m_chunk.resize(static_cast<std::size_t>(std::min<qint64>(kChunk, m_left)));
        m_pos = 0;
        const qint64 got = m_file.read(&m_chunk[0], static_cast<qint64>(m_chunk.size()));
        if (got <= 0) {
            m_chunk.clear();
            throw DataLoadFailure(); // the file shrank while being read
        }
        m_chunk.resize(static_cast<std::size_t>(got));
    }

    QFile& m_file;
    qint64 m_left;
    std::string m_chunk;
    std::size_t m_pos = 0;
};

Type* settingsType() {
    return d.hasType("global");
}

Item settingValue(const char* i_name) {
    return PeekGlobal(i_name);
}

// The data files of a folder, newest first: plain files (hidden ones too, no symbolic links)
// whose names begin with i_prefix.
QFileInfoList dataFiles(const QString& i_folder, const QString& i_prefix) {
    QDir dir(i_folder);
    if (!dir.exists())
        return {};
    QFileInfoList files;
    const QFileInfoList entries =
        dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Time);
    for (const QFileInfo& entry : entries)
        if (entry.fileName().startsWith(i_prefix) && !entry.isSymLink())
            files.append(entry);
    return files;
}

// What a data saver registered: the types saved whole and those saved by connection.
struct SaveRules {
    const std::set<Type*>& saved;
    const std::map<Type*, std::set<Type*>>& byConnection;

    bool isRegistered(Type* ip_type) const {
        return saved.count(ip_type) > 0 || byConnection.count(ip_type) > 0;
    }
};

// One id of the file being read.
struct Record {
    qint32 id;
    DataSaver::ItemInfo info;
};

// What a load takes from a file: the records of the saved types, and the connections, as read a
// pair of ids each, and once de-duplicated a pair of indices into the records each.
struct LoadedFile {
    std::vector<Record> records;
    std::vector<quint64> pairs; // first then second
    std::size_t dropped = 0;    // connections to ids that have no record
};

quint64 packPair(quint32 i_first, quint32 i_second) {
    return (static_cast<quint64>(i_first) << 32) | i_second;
}

quint32 firstOf(quint64 i_pair) {
    return static_cast<quint32>(i_pair >> 32);
}

quint32 secondOf(quint64 i_pair) {
    return static_cast<quint32>(i_pair & 0xffffffffu);
}

// Reads the whole file; a short read or a count out of range throws DataLoadFailure.
LoadedFile readFile(QFile& io_file, const SaveRules& i_rules, bool i_oldLayout) {
    FileReader reader(io_file);
    LoadedFile loaded;
    // A type record holds at least its name's length and its item count.
    const qint32 typeCount = reader.readCount(8);
    for (qint32 t = 0; t < typeCount; ++t) {
        std::string name;
        reader.readString(name);
        const bool omitted = i_oldLayout && reader.readByte() != 0;
        // Only what a save writes comes back: a file can make no items of types kept for the run
        // only, such as those holding object addresses.
        Type* type = d.hasType(name);
        if (type && !i_rules.isRegistered(type))
            type = nullptr;
        const qint32 itemCount = reader.readCount(omitted ? 4 : 8);
        if (!type && itemCount > 0)
            Log(kCategory, 2,
                QString("Skipping %1 item(s) of the type \"%2\", which is not saved")
                    .arg(itemCount)
                    .arg(QString::fromStdString(name.substr(0, 200))),
                Item());
        for (qint32 n = 0; n < itemCount; ++n) {
            const qint32 id = reader.readInt();
            if (!type) {
                if (!omitted)
                    reader.skipString();
                continue;
            }
            Record record{id, DataSaver::ItemInfo()};
            record.info.type = type;
            record.info.valueOmitted = omitted;
            if (!omitted)
                reader.readString(record.info.value);
            loaded.records.push_back(std::move(record));
        }
    }
    const qint32 connectionCount = reader.readCount(8);
    loaded.pairs.reserve(static_cast<std::size_t>(connectionCount));
    for (qint32 n = 0; n < connectionCount; ++n) {
        const quint32 low = static_cast<quint32>(reader.readInt());
        const quint32 high = static_cast<quint32>(reader.readInt());
        loaded.pairs.push_back(packPair(low, high));
    }
    return loaded;
}

// A later record of the same id replaces an earlier one. The connections become pairs of record
// indices, each once and in ascending order; those to ids without a record are dropped.
void removeDuplicates(LoadedFile& io_file) {
    std::vector<Record>& records = io_file.records;
    // Files written by a save are in order already.
    const auto byId = [](const Record& a, const Record& b) { return a.id < b.id; };
    if (!std::is_sorted(records.begin(), records.end(), byId))
        std::stable_sort(records.begin(), records.end(), byId);
    std::size_t kept = 0;
    for (std::size_t n = 0; n < records.size(); ++n) {
        if (n + 1 < records.size() && records[n + 1].id == records[n].id)
            continue;
        if (kept != n)
            records[kept] = std::move(records[n]);
        ++kept;
    }
    records.resize(kept);

    const bool dense = records.empty() || static_cast<qint64>(records.back().id) - records.front().id + 1 ==
                                              static_cast<qint64>(records.size());
    auto indexOf = [&](qint32 i_id) -> qint64 {
        if (records.empty())
            return -1;
        if (dense) {
            const qint64 index = static_cast<qint64>(i_id) - records.front().id;
            return index >= 0 && index < static_cast<qint64>(records.size()) ? index : -1;
        }
        const auto it = std::lower_bound(records.begin(), records.end(), i_id,
                                         [](const Record& r, qint32 id) { return r.id < id; });
        return it != records.end() && it->id == i_id ? it - records.begin() : -1;
    };
    std::vector<quint64>& pairs = io_file.pairs;
    kept = 0;
    for (quint64 pair : pairs) {
        const qint64 low = indexOf(static_cast<qint32>(firstOf(pair)));
        const qint64 high = indexOf(static_cast<qint32>(secondOf(pair)));
        if (low < 0 || high < 0) {
            ++io_file.dropped;
            continue;
        }
        pairs[kept++] = packPair(static_cast<quint32>(low), static_cast<quint32>(high));
    }
    pairs.resize(kept);
    if (!std::is_sorted(pairs.begin(), pairs.end()))
        std::sort(pairs.begin(), pairs.end());
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
}

// Makes the records' items in ascending id order, then joins the pairs in ascending order, each
// with the events that have handlers. Returns the number of connections skipped because their
// types are not related.
std::size_t applyFile(LoadedFile& io_file) {
    // Bodies removed by a handler meanwhile stay allocated until the writer is done, and the
    // store joins no removed item.
    BulkWriter writer(d);
    std::map<Type*, std::size_t> counts;
    for (std::size_t n = 0; n < io_file.records.size();) {
        // The records of one type mostly come in one run.
        Type* type = io_file.records[n].info.type;
        std::size_t end = n + 1;
        while (end < io_file.records.size() && io_file.records[end].info.type == type)
            ++end;
        counts[type] += end - n;
        n = end;
    }
    for (const auto& entry : counts)
        writer.reserve(entry.first, entry.second);
    for (Record& record : io_file.records) {
        DataSaver::ItemInfo& info = record.info;
        info.item =
            info.valueOmitted ? info.type->newItem() : info.type->newItem(Value(std::move(info.value)));
    }

    std::size_t unrelated = 0;
    for (quint64 pair : io_file.pairs) {
        const Item a = io_file.records[firstOf(pair)].info.item;
        const Item b = io_file.records[secondOf(pair)].info.item;
        if (a.isNull() || b.isNull() || a == b)
            continue;
        if (!writer.connect(a.body(), b.body()))
            ++unrelated;
    }
    return unrelated;
}

} // namespace

void WriteString(QFile& i_file, const std::string& i_text) {
    WriteType<qint32>(i_file, static_cast<qint32>(i_text.size()));
    if (i_file.write(i_text.data(), static_cast<qint64>(i_text.size())) != static_cast<qint64>(i_text.size()))
        throw DataSaveFailure();
}

void ReadString(QFile& i_file, std::string& o_text) {
    qint32 length = 0;
    ReadType<qint32>(i_file, length);
    if (length < 0 || length > kMaxDataFileString || length > i_file.size() - i_file.pos())
        throw DataLoadFailure();
    std::string bytes(static_cast<std::size_t>(length), '\0');
    if (length > 0 && i_file.read(&bytes[0], length) != length)
        throw DataLoadFailure();
    bytes.resize(strnlen(bytes.data(), bytes.size()));
    o_text.swap(bytes);
}

DataSaver::DataSaver(int i_version) : QObject(nullptr), m_version(i_version) {
    dataSaver = this;
}

DataSaver::~DataSaver() {
    // The writes asked for end before the saver does; their reports are not made any more.
    mp_worker.reset();
    if (dataSaver == this)
        dataSaver = nullptr;
}

void DataSaver::addSavedType(std::string i_typeName) {
    m_savedTypes.insert(d.type(i_typeName));
}

void DataSaver::addSavedByConnectionType(std::string i_typeName, std::string i_partnerTypeName) {
    Type* type = d.type(i_typeName);
    Type* partner = d.type(i_partnerTypeName);
    m_savedByConnectionTypes[type].insert(partner);
}

bool DataSaver::saveToFile(QString i_path) {
    const std::shared_ptr<SaveJob> job = submitToFile(i_path, false, nullptr);
    waitUntilDone(job);
    return job->ok;
}

bool DataSaver::saveAll(QString i_path) {
    const std::shared_ptr<SaveJob> job = submitToFile(i_path, true, nullptr);
    waitUntilDone(job);
    return job->ok;
}

void DataSaver::exportToFile(QString i_path, std::function<void(bool)> i_done) {
    submitToFile(i_path, false, std::move(i_done));
}

std::shared_ptr<SaveJob> DataSaver::submitToFile(const QString& i_path, bool i_everything,
                                                 std::function<void(bool)> i_done) {
    auto job = std::make_shared<SaveJob>();
    job->kind = SaveJob::ToFile;
    job->path = i_path;
    job->snapshot = TakeDataSnapshot(m_savedTypes, m_savedByConnectionTypes, i_everything);
    submit(job, std::move(i_done));
    return job;
}

void DataSaver::save(QString i_folder) {
    requestSave(i_folder);
    waitUntilDone(nullptr);
}

void DataSaver::requestSave(QString i_folder) {
    // The save after the running one takes the store as it is when it starts.
    if (m_regularRunning) {
        m_saveAsked = true;
        m_askedFolder = i_folder;
        return;
    }
    startSave(i_folder);
}

void DataSaver::startSave(const QString& i_folder) {
    d.removeDisconnectedItems();
    emit dataAboutToBeSaved();
    storePassword();

    const QString versionFolder = i_folder + "/" + QString::number(m_version);
    if (!QDir().mkpath(versionFolder)) {
        Log(kCategory, 1, QString("Saving the client data failed: cannot create \"%1\"").arg(versionFolder),
            Item());
        return;
    }
    // Only the user may list or enter the folders, whatever the umask.
    for (const QString& folder : {i_folder, versionFolder})
        if (::chmod(QFile::encodeName(folder).constData(), S_IRWXU) != 0)
            Log(kCategory, 1, QString("Cannot make \"%1\" private: %2").arg(folder, std::strerror(errno)),
                Item());
    auto job = std::make_shared<SaveJob>();
    job->kind = SaveJob::Regular;
    job->path = versionFolder;
    job->snapshot = TakeDataSnapshot(m_savedTypes, m_savedByConnectionTypes, false);
    m_regularRunning = true;
    submit(job, nullptr);
}

void DataSaver::submit(std::shared_ptr<SaveJob> i_job, std::function<void(bool)> i_done) {
    if (!mp_worker)
        mp_worker.reset(new SaveWorker([this](const std::shared_ptr<SaveJob>& i_finished) {
            // Runs on the worker thread: the report is made on the saver's own.
            QMetaObject::invokeMethod(
                this, [this, i_finished] { complete(i_finished); }, Qt::QueuedConnection);
        }));
    m_jobs.emplace_back(i_job, std::move(i_done));
    mp_worker->submit(std::move(i_job));
}

void DataSaver::complete(const std::shared_ptr<SaveJob>& i_job) {
    const auto entry = std::find_if(m_jobs.begin(), m_jobs.end(),
                                    [&](const auto& i_entry) { return i_entry.first == i_job; });
    if (entry == m_jobs.end())
        return; // reported already, by a wait
    const std::function<void(bool)> done = std::move(entry->second);
    m_jobs.erase(entry);
    for (const QString& message : i_job->messages)
        Log(kCategory, 1, message, Item());
    if (i_job->kind == SaveJob::Regular) {
        m_regularRunning = false;
        const bool asked = m_saveAsked;
        m_saveAsked = false;
        if (i_job->ok) {
            Log(kCategory, 1, QString("Client data saved to \"%1\"").arg(i_job->savedAs), Item());
            emit dataSaved();
        }
        // A listener may have asked for one meanwhile; it then waits for this one.
        if (asked)
            requestSave(m_askedFolder);
    }
    if (done)
        done(i_job->ok);
}

void DataSaver::waitUntilDone(const std::shared_ptr<SaveJob>& i_job) {
    // Jobs finish in the order they were handed over, and so they are reported.
    while (!m_jobs.empty()) {
        const std::shared_ptr<SaveJob> oldest = m_jobs.front().first;
        mp_worker->waitFor(oldest);
        complete(oldest);
        if (oldest == i_job)
            return;
    }
}

void DataSaver::waitForSaves() {
    waitUntilDone(nullptr);
}

void DataSaver::finishSaves() {
    for (auto& entry : m_jobs)
        entry.second = nullptr;
    waitUntilDone(nullptr);
}

bool DataSaver::loadFromFile(QString i_path, int i_version) {
    QFile file(i_path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        Log(kCategory, 1, QString("Cannot open \"%1\" for reading: %2").arg(i_path, file.errorString()),
            Item());
        return false;
    }
    LoadedFile loaded;
    try {
        loaded = readFile(file, SaveRules{m_savedTypes, m_savedByConnectionTypes}, i_version <= 0);
    } catch (const DataLoadFailure&) {
        Log(kCategory, 1, QString("\"%1\" cannot be read in full; it is not loaded").arg(i_path), Item());
        return false;
    }
    file.close();

    // The whole file is read; only now is the store touched.
    removeDuplicates(loaded);
    const std::size_t unrelated = applyFile(loaded);
    if (unrelated > 0)
        Log(kCategory, 1,
            QString("Skipped %1 connection(s) of \"%2\" between types that are not related")
                .arg(unrelated)
                .arg(i_path),
            Item());
    if (loaded.dropped > 0)
        Log(kCategory, 2,
            QString("Dropped %1 connection(s) of \"%2\" to items that are not loaded")
                .arg(loaded.dropped)
                .arg(i_path),
            Item());

    restorePassword();
    Log(kCategory, 1, QString("Client data loaded from \"%1\"").arg(i_path), Item());
    emit dataLoaded();
    return true;
}

void DataSaver::load(QString i_folder) {
    struct Place {
        QString folder;
        QString prefix;
        int version;
    };
    std::vector<Place> places;
    for (int version = m_version; version >= 1; --version)
        places.push_back({i_folder + "/" + QString::number(version), kFilePrefix, version});
    places.push_back({i_folder, kFilePrefix, 0});
    places.push_back({QFileInfo(i_folder).absolutePath(), kFilePrefix, 0});
    places.push_back({QDir::homePath(), ".Brindlex", 0});

    for (const Place& place : places) {
        const QFileInfoList candidates = dataFiles(place.folder, place.prefix);
        if (candidates.isEmpty())
            continue;
        QStringList unreadable;
        for (const QFileInfo& candidate : candidates) {
            if (loadFromFile(candidate.absoluteFilePath(), place.version))
                return;
            unreadable.append(candidate.absoluteFilePath());
        }
        // Every file of the place failed. Those in a version folder would go at the next saves;
        // they are moved where no save prunes them.
        const QString keptIn = place.version >= 1 ? keepUnreadable(place.folder, unreadable) : place.folder;
        Log(kCategory, 1,
            QString("None of the %1 data file(s) could be read; they are kept in \"%2\"")
                .arg(unreadable.size())
                .arg(keptIn),
            Item());
        emit dataLoaded();
        emit noData();
        throw DataLoadFailure(keptIn);
    }
    Log(kCategory, 1, "No client data found", Item());
    emit dataLoaded();
    emit noData();
}

QString DataSaver::keepUnreadable(const QString& i_versionFolder, const QStringList& i_files) {
    const QString keptIn =
        QString("%1/unreadable-%2").arg(i_versionFolder).arg(QDateTime::currentMSecsSinceEpoch());
    if (!QDir().mkpath(keptIn)) {
        Log(kCategory, 1,
            QString("Cannot create \"%1\"; the unreadable data files stay in place").arg(keptIn), Item());
        return i_versionFolder;
    }
    bool allMoved = true;
    for (const QString& path : i_files) {
        if (!QFile::rename(path, keptIn + "/" + QFileInfo(path).fileName())) {
            Log(kCategory, 1, QString("Cannot move \"%1\" to \"%2\"").arg(path, keptIn), Item());
            allMoved = false;
        }
    }
    return allMoved ? keptIn : i_versionFolder;
}

void DataSaver::noteDataLoaded() {
    emit dataLoaded();
}

bool DataSaver::keepPassword() {
    return storePassword();
}

bool DataSaver::storePassword() {
    const QString account = settingValue("username").asString();
    const QString password = settingValue("password").asString();
    if (account.isEmpty()) {
        if (!password.isEmpty())
            Log(kCategory, 1, "No user name is set: the password is kept in memory for this run only",
                Item());
        return password.isEmpty();
    }
    if (m_secretKnown && m_secretAccount == account && m_secretValue == password)
        return true;
    if (password.isEmpty() && !(m_passwordSeen && m_passwordSeenAccount == account)) {
        // No password was ever held for this account in this run: the keyring may hold one that
        // it could not give at the load (locked, or not yet up). Only a password the user
        // cleared is deleted.
        Log(kCategory, 2, "No password is set in this run: the keyring is left as it is", Item());
        return true;
    }
    if (!password.isEmpty()) {
        m_passwordSeen = true;
        m_passwordSeenAccount = account;
    }
    SecretStore::Result result = SecretStore::NoAnswer;
    if (mp_secretStore)
        result = password.isEmpty() ? mp_secretStore->deleteSecret(account)
                                    : mp_secretStore->writeSecret(account, password);
    if (result == SecretStore::Done || (password.isEmpty() && result == SecretStore::NotFound)) {
        m_secretKnown = true;
        m_secretAccount = account;
        m_secretValue = password;
        if (password.isEmpty())
            m_passwordSeen = false;
        return true;
    }
    m_secretKnown = false;
    if (!password.isEmpty())
        Log(kCategory, 1,
            "No secret store answered: the password is kept in memory for this run only and is not saved",
            Item());
    return password.isEmpty();
}

void DataSaver::restorePassword() {
    m_secretKnown = false;
    const QString account = settingValue("username").asString();
    if (account.isEmpty())
        return;
    QString secret;
    const SecretStore::Result result =
        mp_secretStore ? mp_secretStore->readSecret(account, secret) : SecretStore::NoAnswer;
    if (result == SecretStore::NoAnswer) {
        Log(kCategory, 1,
            "No secret store answered: the stored password cannot be read, and the keyring is left as it "
            "is; a password entered now is kept in memory until a save reaches the keyring",
            Item());
        return;
    }
    m_secretKnown = true;
    m_secretAccount = account;
    if (result == SecretStore::NotFound) {
        // A file written before the password left it still holds one; it goes to the store next.
        m_secretValue.clear();
        return;
    }
    m_secretValue = secret;
    m_passwordSeen = true;
    m_passwordSeenAccount = account;
    Type* settings = settingsType();
    Type* values = d.hasType("global_value");
    if (!settings || !values || !settings->isRelated(values))
        return;
    settings->newItem("password") += values->newItem(Value(secret));
}
