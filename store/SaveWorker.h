#pragma once

#include "store/DataSnapshot.h"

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
