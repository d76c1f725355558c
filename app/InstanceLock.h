#pragma once

#include <QLockFile>
#include <QString>

// The single-instance lock: a lock file named after the id and the user, in QDir::tempPath().
// The first process of a user holds it for its lifetime; a later one finds it held and takes
// nothing. A lock left by a process that died (even by SIGKILL) is taken over.
class InstanceLock {
public:
    explicit InstanceLock(const QString& i_id);
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Another live process of this user holds the lock.
    bool heldElsewhere() const { return m_heldElsewhere; }

    // Where the lock of the id lives for the current user.
    static QString LockPath(const QString& i_id);

private:
    QString m_path;
    QLockFile m_file;
    bool m_heldElsewhere = false;
};
