/*
 * Redirects the two variables for one object's lifetime. Both folders are created during member
 * initialisation, so still under the old TMPDIR. Whether a variable was set is remembered apart
 * from its value, so one that was unset is unset again and not left empty.
 */
#include "support/TemporaryHome.h"

#include <QDirIterator>
#include <QStringList>

TemporaryHome::TemporaryHome()
    : m_oldHome(qgetenv("HOME")), m_hadHome(qEnvironmentVariableIsSet("HOME")), m_oldTmp(qgetenv("TMPDIR")),
      m_hadTmp(qEnvironmentVariableIsSet("TMPDIR")) {
    // If the folder could not be made, HOME keeps pointing at the real one, so check isValid()
    // before running anything that writes there.
    if (m_dir.isValid())
        qputenv("HOME", m_dir.path().toLocal8Bit());
    if (m_tmp.isValid())
        qputenv("TMPDIR", m_tmp.path().toLocal8Bit());
}

TemporaryHome::~TemporaryHome() {
    if (m_hadHome)
        qputenv("HOME", m_oldHome);
    else
        qunsetenv("HOME");
    if (m_hadTmp)
        qputenv("TMPDIR", m_oldTmp);
    else
        qunsetenv("TMPDIR");
}

QStringList TemporaryHome::files() const {
    QStringList result;
    QDirIterator it(m_dir.path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        result.append(it.next());
    return result;
}
