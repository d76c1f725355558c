/*
 * Saves the store to data files through a worker thread and loads it back. A regular save passes
 * through requestSave, a sweep, writeSave, submit and complete, one at a time; a save to a named
 * file skips the sweep. Snapshots are taken before a job is handed to the worker. m_jobs lists the
 * jobs not yet reported, in the order of submission, and complete reports a job once, whether the
 * worker's queued call or a wait gets there first. Loading reads a whole file before it changes
 * the store.
 */
#include "store/DataSaver.h"
#include "store/GlobalSettings.h"

#include "store/BulkWriter.h"
#include "store/Data.h"
#include "store/ItemBody.h"
#include "store/LoadedDataFile.h"
#include "store/Log.h"
#include "store/SaveWorker.h"
#include "store/SecretStore.h"
#include "store/SnapshotCache.h"
#include "store/SweepRunner.h"
#include "store/Type.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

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
const int kDigestInterval = 1000; // ms
const qint64 kDigestSlice = 8;    // ms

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

} // namespace

// The text is stored as a 32-bit byte count and then the bytes, without a terminator; ReadString
// expects this layout.
void WriteString(QFile& i_file, const std::string& i_text) {
    WriteType<qint32>(i_file, static_cast<qint32>(i_text.size()));
    if (i_file.write(i_text.data(), static_cast<qint64>(i_text.size())) != static_cast<qint64>(i_text.size()))
        throw DataSaveFailure();
}

void ReadString(QFile& i_file, std::string& o_text) {
    qint32 length = 0;
    ReadType<qint32>(i_file, length);
    // The length is checked against the rest of the file before memory is taken: a length of
    // 2000000000 in a file of 100 bytes throws here.
    if (length < 0 || length > kMaxDataFileString || length > i_file.size() - i_file.pos())
        throw DataLoadFailure();
    std::string bytes(static_cast<std::size_t>(length), '\0');
    if (length > 0 && i_file.read(&bytes[0], length) != length)
        throw DataLoadFailure();
    // The text ends at its first NUL: six bytes holding "ab", a NUL and three more give "ab". The
    // swap comes last, so o_text is unchanged when a read throws.
    bytes.resize(strnlen(bytes.data(), bytes.size()));
    o_text.swap(bytes);
}

DataSaver::DataSaver(int i_version)
    : QObject(nullptr), m_version(i_version),
      mp_snapshots(new SnapshotCache(m_savedTypes, m_savedByConnectionTypes)),
      mp_sweep(new SweepRunner(d, this)) {
    dataSaver = this;
    connect(mp_sweep, &SweepRunner::finished, this, &DataSaver::sweepFinished);
}

DataSaver::~DataSaver() {
    // The writes asked for end before the saver does; their reports are not made any more.
    mp_worker.reset();
    // A saver created later may have taken over the global pointer; it must then stay as it is.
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

// Blocks until the file is written or has failed. Jobs handed over earlier are reported on the
// way, so their callbacks and signals run inside this call.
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

DataSnapshot DataSaver::takeSnapshot(bool i_everything) {
    if (i_everything)
        return TakeDataSnapshot(m_savedTypes, m_savedByConnectionTypes, true);
    DataSnapshot snapshot = mp_snapshots->take();
    scheduleDigest(kDigestInterval);
    return snapshot;
}

void DataSaver::scheduleDigest(int i_delayMs) {
    // One timer at most is pending. A request made meanwhile is dropped even if its delay is
    // shorter, so a call with 0 does not hurry a digest due in 1000 ms.
    if (m_digestScheduled)
        return;
    m_digestScheduled = true;
    QTimer::singleShot(i_delayMs, this, &DataSaver::digestChanges);
}

void DataSaver::digestChanges() {
    // Cleared first, or scheduleDigest would refuse the next round. A true result from digest
    // brings the next slice with a delay of 0, which still lets other events run in between;
    // otherwise it follows after 1000 ms. Once started, the digests keep rescheduling themselves.
    m_digestScheduled = false;
    // Between saves the changes are taken a slice at a time, so that the save's own turn is small.
    scheduleDigest(mp_snapshots->digest(kDigestSlice) ? 0 : kDigestInterval);
}

std::shared_ptr<SaveJob> DataSaver::submitToFile(const QString& i_path, bool i_everything,
                                                 std::function<void(bool)> i_done) {
    auto job = std::make_shared<SaveJob>();
    job->kind = SaveJob::ToFile;
    job->path = i_path;
    job->snapshot = takeSnapshot(i_everything);
    submit(job, std::move(i_done));
    return job;
}

// If a regular save is already running, the wait covers it and also the follow-up that complete
// starts for this request.
void DataSaver::save(QString i_folder) {
    requestSave(i_folder);
    waitUntilDone(nullptr);
}

void DataSaver::requestSave(QString i_folder) {
    // The save after the running one takes the store as it is when it starts.
    if (m_regularRunning) {
        // However many requests come during one save, its sweep included, they lead to a single
        // follow-up, into the folder asked for last.
        m_saveAsked = true;
        m_askedFolder = i_folder;
        return;
    }
    startSave(i_folder);
}

void DataSaver::startSave(const QString& i_folder) {
    // What nothing keeps any more goes first, a slice per turn.
    m_regularRunning = true;
    // Set before the sweep starts, because sweepFinished ignores a finished signal while this is
    // false.
    m_sweepPending = true;
    m_sweepFolder = i_folder;
    mp_sweep->start();
}

void DataSaver::sweepFinished() {
    if (!m_sweepPending)
        return;
    m_sweepPending = false;
    writeSave(m_sweepFolder);
}

void DataSaver::writeSave(const QString& i_folder) {
    // The listeners and the password come before the snapshot, so that what they change in the
    // store can still get into this save.
    emit dataAboutToBeSaved();
    m_password.store();

    const QString versionFolder = i_folder + "/" + QString::number(m_version);
    if (!QDir().mkpath(versionFolder)) {
        Log(kCategory, 1, QString("Saving the client data failed: cannot create \"%1\"").arg(versionFolder),
            Item());
        // No job was submitted, so complete will not run for this save. Without the reset here,
        // every later request would only be noted and never started.
        m_regularRunning = false;
        if (m_saveAsked) {
            m_saveAsked = false;
            requestSave(m_askedFolder);
        }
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
    job->snapshot = takeSnapshot(false);
    submit(job, nullptr);
}

void DataSaver::submit(std::shared_ptr<SaveJob> i_job, std::function<void(bool)> i_done) {
    if (!mp_worker)
        mp_worker.reset(new SaveWorker([this](const std::shared_ptr<SaveJob>& i_finished) {
            // Runs on the worker thread: the report is made on the saver's own.
            QMetaObject::invokeMethod(
                this, [this, i_finished] { complete(i_finished); }, Qt::QueuedConnection);
        }));
    // The list and the worker get the jobs in the same order; waitUntilDone relies on it when it
    // waits for the front entry.
    m_jobs.emplace_back(i_job, std::move(i_done));
    mp_worker->submit(std::move(i_job));
}

void DataSaver::complete(const std::shared_ptr<SaveJob>& i_job) {
    const auto entry = std::find_if(m_jobs.begin(), m_jobs.end(),
                                    [&](const auto& i_entry) { return i_entry.first == i_job; });
    if (entry == m_jobs.end())
        return; // reported already, by a wait
    // Entry and callback are taken out before anything is reported. The listeners and the callback
    // may submit jobs, which changes m_jobs, or wait, which would otherwise report this job again.
    const std::function<void(bool)> done = std::move(entry->second);
    m_jobs.erase(entry);
    for (const QString& message : i_job->messages)
        Log(kCategory, 1, message, Item());
    if (i_job->kind == SaveJob::Regular) {
        m_regularRunning = false;
        // Both flags are settled before dataSaved goes out, so a listener that asks for a save
        // starts one at once, and the request noted earlier is not lost. That request is served
        // after a failed save too.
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

// Reports jobs from the oldest on until i_job is done: with jobs 1, 2 and 3 and i_job 2, it
// reports 1 and 2 and leaves 3. Null means all of them, including a save that is still sweeping
// and follow-ups started on the way.
void DataSaver::waitUntilDone(const std::shared_ptr<SaveJob>& i_job) {
    // Jobs finish in the order they were handed over, and so they are reported.
    for (;;) {
        if (m_jobs.empty()) {
            // A regular save still sweeping hands its job over once swept.
            if (i_job || !m_sweepPending)
                return;
            // The loop relies on finish leading to sweepFinished, which clears m_sweepPending.
            // writeSave then adds a job for the next turn, or none if the folder cannot be
            // created.
            mp_sweep->finish();
            continue;
        }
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

// Waits like waitForSaves, but the callbacks of the jobs listed now are dropped; messages and
// signals still go out.
void DataSaver::finishSaves() {
    for (auto& entry : m_jobs)
        entry.second = nullptr;
    waitUntilDone(nullptr);
}

// Returns false, with the store untouched, when the file cannot be opened or read in full, so that
// load can try the next candidate.
bool DataSaver::loadFromFile(QString i_path, int i_version) {
    QFile file(i_path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        Log(kCategory, 1, QString("Cannot open \"%1\" for reading: %2").arg(i_path, file.errorString()),
            Item());
        return false;
    }
    LoadedDataFile loaded;
    try {
        loaded = ReadDataFile(file, SavedTypeRules{m_savedTypes, m_savedByConnectionTypes}, i_version <= 0);
    } catch (const DataLoadFailure&) {
        Log(kCategory, 1, QString("\"%1\" cannot be read in full; it is not loaded").arg(i_path), Item());
        return false;
    }
    file.close();

    // The whole file is read; only now is the store touched.
    RemoveDuplicates(loaded);
    const std::size_t unrelated = ApplyDataFile(loaded);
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

    // Restored after the file's data is in the store and before dataLoaded, so that listeners find
    // both in place.
    m_password.restore();
    Log(kCategory, 1, QString("Client data loaded from \"%1\"").arg(i_path), Item());
    scheduleDigest(0);
    emit dataLoaded();
    return true;
}

void DataSaver::load(QString i_folder) {
    struct Place {
        QString folder;
        QString prefix;
        int version;
    };
    // The order of preference: for version 3 the subfolders 3, 2 and 1, then the folder itself,
    // its parent and the home directory. Version 0 marks a place outside the version folders.
    std::vector<Place> places;
    for (int version = m_version; version >= 1; --version)
        places.push_back({i_folder + "/" + QString::number(version), kFilePrefix, version});
    places.push_back({i_folder, kFilePrefix, 0});
    places.push_back({QFileInfo(i_folder).absolutePath(), kFilePrefix, 0});
    places.push_back({QDir::homePath(), ".Brindlex", 0});

    // The first place that has any candidate decides. Its files are tried from the newest on, and
    // if all fail the load throws instead of falling back to an older place.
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
        // Listeners learn that loading is over before the exception leaves, just as when no data
        // is found.
        emit dataLoaded();
        emit noData();
        throw DataLoadFailure(keptIn);
    }
    Log(kCategory, 1, "No client data found", Item());
    scheduleDigest(0);
    emit dataLoaded();
    emit noData();
}

QString DataSaver::keepUnreadable(const QString& i_versionFolder, const QStringList& i_files) {
    // The time in the name keeps the files of separate failed loads apart.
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
    // After a partial move the files lie in both folders; the version folder is returned because
    // it contains the other one.
    return allMoved ? keptIn : i_versionFolder;
}

void DataSaver::noteDataLoaded() {
    scheduleDigest(0);
    emit dataLoaded();
}

bool DataSaver::keepPassword() {
    return m_password.store();
}
