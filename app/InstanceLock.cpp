#include "app/InstanceLock.h"

#include <QDir>
#include <QtGlobal>

#include <unistd.h>

InstanceLock::InstanceLock(const QString& i_id) : m_path(LockPath(i_id)), m_file(m_path) {
    // Only a dead holder makes a lock stale, however long the first instance has been running.
    m_file.setStaleLockTime(0);
    if (m_file.tryLock(0))
        return;
    if (m_file.error() == QLockFile::LockFailedError) {
        m_heldElsewhere = true;
        return;
    }
    // An unwritable temporary folder must not keep the user from the client.
    qWarning("The single-instance lock \"%s\" cannot be made; starting without it", qPrintable(m_path));
}

QString InstanceLock::LockPath(const QString& i_id) {
    // The id is the program's own constant; it is still reduced to a plain file-name word.
    QString name;
    for (const QChar c : i_id)
        name += (c.isLetterOrNumber() && c.unicode() < 0x80) || c == '-' || c == '_' ? c : QChar('_');
    return QDir::tempPath() + QString("/%1-%2.lock").arg(name).arg(static_cast<qulonglong>(::getuid()));
}
