#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class Type;

// What one write of the client data file takes from the store, copied on the GUI thread in one go
// so that the file shows the store of one moment. Nothing in it points into the store: an item's
// key is its body's address as a number, which gives the store's item order and is only compared.
struct DataSnapshot {
    struct Kind {
        std::string name;
        std::size_t first = 0; // into records
        std::size_t count = 0;
    };
    struct Record {
        quintptr key;
        quint64 offset; // into values
        quint32 length;
    };
    std::vector<Kind> kinds;     // the store's order of types
    std::vector<Record> records; // each kind's items, in the store's order
    std::string values;          // every value's bytes, one after the other
    // The connections between chosen kinds, each once as (lower key, higher key); those to items
    // that are not written go when the keys are turned into ids.
    std::vector<std::pair<quintptr, quintptr>> pairs;
};

// The saved types whole, the types saved by connection while joined to a partner type, or with
// i_everything every type; never the password nor its link, nor a value longer than a file allows.
DataSnapshot TakeDataSnapshot(const std::set<Type*>& i_saved,
                              const std::map<Type*, std::set<Type*>>& i_byConnection, bool i_everything);

// One write for the worker: the snapshot and where it goes, then the outcome.
struct SaveJob {
    enum Kind {
        ToFile,  // exactly the file at path, replacing it
        Regular, // a new data file in the version folder at path, then the older ones pruned
    };
    Kind kind = ToFile;
    DataSnapshot snapshot;
    QString path;
    // Written by the worker, read on the GUI thread once the job is finished.
    bool ok = false;
    QString savedAs;
    QStringList messages;  // for the log, which lives on the GUI thread
    bool finished = false; // under the worker's lock
};

// The write of a job, on whatever thread runs it.
void RunSaveJob(SaveJob& io_job);

// Runs jobs one after the other on a thread of its own; the thread starts with the first job.
class SaveWorker {
public:
    // i_finished is called on the worker thread after each job.
    explicit SaveWorker(std::function<void(const std::shared_ptr<SaveJob>&)> i_finished);
    // Runs what is queued, then ends the thread.
    ~SaveWorker();
    SaveWorker(const SaveWorker&) = delete;
    SaveWorker& operator=(const SaveWorker&) = delete;

    void submit(std::shared_ptr<SaveJob> i_job);
    // Blocks until the job has run.
    void waitFor(const std::shared_ptr<SaveJob>& i_job);

private:
    void run();

    std::function<void(const std::shared_ptr<SaveJob>&)> m_finished;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::shared_ptr<SaveJob>> m_queue;
    bool m_stopping = false;
    std::thread m_thread;
};
