#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// Points HOME, and TMPDIR, at fresh temporary folders while it lives, and back afterwards. TMPDIR
// is a folder of its own beside HOME, so an instance lock made there is seen only by this test and
// the processes it starts, and HOME holds only what the client writes.
class TemporaryHome {
public:
    TemporaryHome();
    ~TemporaryHome();
    TemporaryHome(const TemporaryHome&) = delete;
    TemporaryHome& operator=(const TemporaryHome&) = delete;

    bool isValid() const { return m_dir.isValid() && m_tmp.isValid(); }
    QString path() const { return m_dir.path(); }
    // Where TMPDIR points while this lives.
    QString tempPath() const { return m_tmp.path(); }
    // The client's data folder under this HOME.
    QString dataFolder() const { return m_dir.path() + "/.BrindlexQt"; }
    // Every file below HOME, recursively, as absolute paths.
    QStringList files() const;

private:
    QTemporaryDir m_dir;
    QTemporaryDir m_tmp;
    QByteArray m_oldHome;
    bool m_hadHome;
    QByteArray m_oldTmp;
    bool m_hadTmp;
};
