#pragma once

#include "store/Item.h"
#include "store/PasswordKeeper.h"

#include <QFile>
#include <QObject>
#include <QString>
#include <QtEndian>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

class SaveWorker;
struct DataSnapshot;
class SecretStore;
class SnapshotCache;
class SweepRunner;
class Type;
struct SaveJob;

// A data file ended early, announced more than it holds, or broke a limit of the layout.
// When `load` gives up on every data file it finds, it raises one that tells where those files
// were kept.
class DataLoadFailure {
public:
    DataLoadFailure() = default;
    explicit DataLoadFailure(QString i_keptIn) : m_keptIn(std::move(i_keptIn)) {}
    // The folder that holds the unreadable data files; empty unless raised by `load`.
    const QString& keptIn() const { return m_keptIn; }

private:
    QString m_keptIn;
};

// A write to a data file was short.
class DataSaveFailure {};

// The longest string a data file may hold; the reader refuses longer ones, so the writer skips them.
constexpr qint64 kMaxDataFileString = 0x100000;

template <class T> void WriteType(QFile& i_file, T i_value) {
    unsigned char bytes[sizeof(T)];
    qToLittleEndian<T>(i_value, bytes);
    if (i_file.write(reinterpret_cast<const char*>(bytes), sizeof(T)) != static_cast<qint64>(sizeof(T)))
        throw DataSaveFailure();
}

template <class T> void ReadType(QFile& i_file, T& o_value) {
    unsigned char bytes[sizeof(T)];
    if (i_file.read(reinterpret_cast<char*>(bytes), sizeof(T)) != static_cast<qint64>(sizeof(T)))
        throw DataLoadFailure();
    o_value = qFromLittleEndian<T>(bytes);
}

void WriteString(QFile& i_file, const std::string& i_text);
// A byte count (0 to 1,048,576, and no more than the file still holds), then the bytes, kept up
// to the first NUL.
void ReadString(QFile& i_file, std::string& o_text);

// Carries the saved part of the item store from one run to the next in the client data file.
class DataSaver : public QObject {
    Q_OBJECT
public:
    explicit DataSaver(int i_version);
    ~DataSaver() override;

    // The loader's record of one id of the file being read.
    struct ItemInfo {
        std::string value;
        Type* type = nullptr;
        Item item;
        bool valueOmitted = false;
    };

    void addSavedType(std::string i_typeName);
    void addSavedByConnectionType(std::string i_typeName, std::string i_partnerTypeName);

    // Where the password goes instead of the data file; without one it lives for the run only.
    // Not owned.
    void setSecretStore(SecretStore* ip_store) { m_password.setSecretStore(ip_store); }

    // A write takes its snapshot of the store at once, on the GUI thread, anew only for the items
    // changed since the last one; the encoding, writing and renaming run on the saver's worker
    // thread. These three return once the file is written.
    bool saveToFile(QString i_path);
    void save(QString i_folder);
    bool saveAll(QString i_path);
    // The regular save without waiting for the file. Asked while another runs, it runs once that
    // one is done, and several such requests make one save.
    void requestSave(QString i_folder);
    // saveToFile without waiting: i_done gets the outcome on the GUI thread.
    void exportToFile(QString i_path, std::function<void(bool)> i_done);
    // Waits for every write asked for, the coalesced save included, and reports them.
    void waitForSaves();
    // As waitForSaves, at shutdown: outcomes of exports are no longer reported.
    void finishSaves();
    bool isSaving() const { return !m_jobs.empty() || m_saveAsked || m_sweepPending; }

    bool loadFromFile(QString i_path, int i_version);
    void load(QString i_folder);
    void noteDataLoaded();
    // Gives the password to the secret store now rather than at the next save; false when it could
    // not be kept (no store answered, or no user name is set) and lives for this run only.
    bool keepPassword();

    int version() const { return m_version; }

signals:
    void dataLoaded();
    void noData();
    void dataAboutToBeSaved();
    void dataSaved();

private:
    DataSnapshot takeSnapshot(bool i_everything);
    void scheduleDigest(int i_delayMs);
    void digestChanges();
    std::shared_ptr<SaveJob> submitToFile(const QString& i_path, bool i_everything,
                                          std::function<void(bool)> i_done);
    void startSave(const QString& i_folder);
    void sweepFinished();
    void writeSave(const QString& i_folder);
    void submit(std::shared_ptr<SaveJob> i_job, std::function<void(bool)> i_done);
    // Reports a finished job, once, and starts a coalesced save that waited for it.
    void complete(const std::shared_ptr<SaveJob>& i_job);
    // Waits until i_job (or, without one, every job) is finished and reported.
    void waitUntilDone(const std::shared_ptr<SaveJob>& i_job);
    QString keepUnreadable(const QString& i_versionFolder, const QStringList& i_files);

    std::set<Type*> m_savedTypes;
    std::map<Type*, std::set<Type*>> m_savedByConnectionTypes;
    int m_version;
    PasswordKeeper m_password;

    // Jobs handed to the worker and not yet reported, oldest first, with what to tell of each.
    std::deque<std::pair<std::shared_ptr<SaveJob>, std::function<void(bool)>>> m_jobs;
    bool m_regularRunning = false;
    bool m_saveAsked = false; // a regular save waits for the running one
    bool m_digestScheduled = false;
    bool m_sweepPending = false; // a regular save sweeps before it takes its snapshot
    QString m_sweepFolder;
    QString m_askedFolder;
    std::unique_ptr<SnapshotCache> mp_snapshots;
    std::unique_ptr<SaveWorker> mp_worker;
    SweepRunner* mp_sweep; // a child
};

extern DataSaver* dataSaver;
