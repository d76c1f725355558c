#include "store/DataSaver.h"
#include "store/GlobalSettings.h"

#include "store/BulkWriter.h"
#include "store/Data.h"
#include "store/ItemBody.h"
#include "store/Log.h"
#include "store/SecretStore.h"
#include "store/Type.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <absl/container/flat_hash_map.h>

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
// The file being written by `save`; it does not begin with the data file prefix, so neither the
// loader nor the pruning ever takes it for a data file.
const char* const kUnfinishedName = "unfinished-brindlex-client.dat";
const qsizetype kChunk = 1 << 20;

// Writes through a buffer of its own; every short write throws.
class FileWriter {
public:
    explicit FileWriter(QFile& i_file) : m_file(i_file) { m_buffer.reserve(kChunk); }

    void writeInt(qint32 i_value) {
        char bytes[4];
        qToLittleEndian<qint32>(i_value, bytes);
        append(bytes, 4);
    }
    void writeString(const std::string& i_bytes) {
        writeInt(static_cast<qint32>(i_bytes.size()));
        append(i_bytes.data(), i_bytes.size());
    }
    void flush() {
        if (!m_buffer.empty())
            writeOut(m_buffer.data(), m_buffer.size());
        m_buffer.clear();
    }

private:
    void append(const char* ip_bytes, std::size_t i_length) {
        if (m_buffer.size() + i_length > static_cast<std::size_t>(kChunk)) {
            flush();
            if (i_length >= static_cast<std::size_t>(kChunk)) {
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

// The password's setting is written, but never its value nor the link between the two.
struct PasswordLink {
    ItemBody* password = nullptr;
    Type* valueType = nullptr;

    bool operator()(const ItemBody* a, const ItemBody* b) const {
        return password && (a == password || b == password) && (a->type == valueType || b->type == valueType);
    }
};

// The items a write takes, per type in the store's order of types.
struct Selection {
    std::vector<std::pair<Type*, std::vector<ItemBody*>>> types;
    PasswordLink isPasswordLink;
};

typedef absl::flat_hash_map<const ItemBody*, qint32> IdMap;

Selection chooseItems(const SaveRules& i_rules, bool i_everything) {
    Selection selection;
    PasswordLink& isPasswordLink = selection.isPasswordLink;
    isPasswordLink.valueType = d.hasType("global_value");
    if (Type* settings = settingsType())
        isPasswordLink.password = settings->hasItem("password").body();
    ItemBody* password = isPasswordLink.password;
    // Whether an item is written, judged by its type's rule alone.
    auto selected = [&](const ItemBody* ip_body) {
        if (i_everything || i_rules.saved.count(ip_body->type))
            return true;
        const auto rule = i_rules.byConnection.find(ip_body->type);
        if (rule == i_rules.byConnection.end())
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
    for (const auto& entry : types) {
        Type* type = entry.second;
        const bool whole = i_everything || i_rules.saved.count(type) > 0;
        if (!whole && i_rules.byConnection.count(type) == 0)
            continue;
        if (static_cast<qint64>(entry.first.size()) > kMaxDataFileString) {
            Log(kCategory, 1, "Not saving a type whose name is longer than a data file allows", Item());
            continue;
        }
        std::vector<ItemBody*> bodies;
        const ItemSet items = type->items();
        bodies.reserve(items.size());
        std::size_t tooLong = 0;
        for (const Item& item : items) {
            ItemBody* body = item.body();
            if (!whole && !selected(body))
                continue;
            if (password && type == isPasswordLink.valueType && password->isConnected(body) &&
                !heldByOther(body))
                continue;
            if (static_cast<qint64>(body->value.bytes().size()) > kMaxDataFileString) {
                ++tooLong;
                continue;
            }
            bodies.push_back(body);
        }
        if (tooLong > 0)
            Log(kCategory, 1,
                QString("Not saving %1 item(s) of the type \"%2\": their values are longer than %3 bytes")
                    .arg(tooLong)
                    .arg(QString::fromStdString(entry.first))
                    .arg(kMaxDataFileString),
                Item());
        selection.types.emplace_back(type, std::move(bodies));
    }
    return selection;
}

// The type records; ids go from 1 upward in writing order.
void writeTypes(FileWriter& io_writer, const Selection& i_selection, IdMap& o_ids) {
    std::size_t total = 0;
    for (const auto& entry : i_selection.types)
        total += entry.second.size();
    o_ids.reserve(total);
    qint32 nextId = 1;
    io_writer.writeInt(static_cast<qint32>(i_selection.types.size()));
    for (const auto& entry : i_selection.types) {
        io_writer.writeString(entry.first->name());
        io_writer.writeInt(static_cast<qint32>(entry.second.size()));
        for (ItemBody* body : entry.second) {
            o_ids.emplace(body, nextId);
            io_writer.writeInt(nextId++);
            io_writer.writeString(body->value.bytes());
        }
    }
}

// Each connection between written items once, as (smaller id, larger id), sorted. A connection is
// taken from the end whose body has the lower address, since partner sets are ordered by address.
void writeConnections(FileWriter& io_writer, const Selection& i_selection, const IdMap& i_ids) {
    std::set<Type*> writtenTypes;
    for (const auto& entry : i_selection.types)
        writtenTypes.insert(entry.first);
    std::vector<quint64> pairs;
    for (const auto& entry : i_selection.types) {
        for (ItemBody* body : entry.second) {
            const qint32 id = i_ids.find(body)->second;
            for (const auto& group : body->connections) {
                if (writtenTypes.count(group.first) == 0)
                    continue;
                for (auto it = group.second.upper_bound(Item(body)); it != group.second.end(); ++it) {
                    const auto other = i_ids.find(it->body());
                    if (other == i_ids.end() || i_selection.isPasswordLink(body, it->body()))
                        continue;
                    const qint32 low = std::min(id, other->second);
                    const qint32 high = std::max(id, other->second);
                    pairs.push_back((static_cast<quint64>(low) << 32) | static_cast<quint32>(high));
                }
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
    return writeFile(i_path, false);
}

bool DataSaver::saveAll(QString i_path) {
    return writeFile(i_path, true);
}

bool DataSaver::writeFile(const QString& i_path, bool i_everything) {
    // The file holds the user's account and settings: it is the user's alone from the moment it
    // exists, whatever the umask, and a file it replaces loses any wider mode before it is written.
    const int fd = ::open(QFile::encodeName(i_path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC,
                          S_IRUSR | S_IWUSR);
    if (fd < 0 || ::fchmod(fd, S_IRUSR | S_IWUSR) != 0) {
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        if (fd >= 0)
            ::close(fd);
        Log(kCategory, 1, QString("Cannot open \"%1\" for writing: %2").arg(i_path, reason), Item());
        return false;
    }
    QFile file;
    if (!file.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        Log(kCategory, 1, QString("Cannot open \"%1\" for writing: %2").arg(i_path, file.errorString()),
            Item());
        return false;
    }
    const Selection selection = chooseItems(SaveRules{m_savedTypes, m_savedByConnectionTypes}, i_everything);
    try {
        FileWriter writer(file);
        IdMap ids;
        writeTypes(writer, selection, ids);
        writeConnections(writer, selection, ids);
        writer.flush();
        if (!file.flush())
            throw DataSaveFailure();
    } catch (const DataSaveFailure&) {
        Log(kCategory, 1, QString("Writing \"%1\" failed: %2").arg(i_path, file.errorString()), Item());
        return false;
    }
    file.close();
    if (file.error() != QFileDevice::NoError) {
        Log(kCategory, 1, QString("Writing \"%1\" failed: %2").arg(i_path, file.errorString()), Item());
        return false;
    }
    return true;
}

void DataSaver::save(QString i_folder) {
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
    const QString base = versionFolder + "/" + kFilePrefix;
    QString name;
    do
        name = QString("%1.%2").arg(base).arg(QDateTime::currentMSecsSinceEpoch());
    while (QFileInfo::exists(name));

    // The new file gets its name only once it is complete, so the newest data file is never a
    // partial one, and older files go only after that.
    const QString unfinished = versionFolder + "/" + kUnfinishedName;
    if (!writeFile(unfinished, false)) {
        QFile::remove(unfinished);
        Log(kCategory, 1, "Saving the client data failed; the previous data files are kept", Item());
        return;
    }
    if (!QFile::rename(unfinished, name)) {
        QFile::remove(unfinished);
        Log(kCategory, 1,
            QString("Saving the client data failed: cannot rename the new file to \"%1\"; the previous data "
                    "files are kept")
                .arg(name),
            Item());
        return;
    }

    const QDateTime now = QDateTime::currentDateTime();
    int kept = 0;
    for (const QFileInfo& file : dataFiles(versionFolder, kFilePrefix)) {
        if (file.absoluteFilePath() == QFileInfo(name).absoluteFilePath())
            continue;
        if (file.lastModified() > now || ++kept > 2)
            QFile::remove(file.absoluteFilePath());
    }
    Log(kCategory, 1, QString("Client data saved to \"%1\"").arg(name), Item());
    emit dataSaved();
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
