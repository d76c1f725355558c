#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class KeyringSession;
class XDisplay;

// The program's windows read and pressed through the accessibility bus, as a screen reader does:
// the bus on the display and session bus given, and the driver script (window_driver.py) that
// talks to it.
class WindowDriver {
public:
    WindowDriver(const XDisplay& i_display, const KeyringSession& i_session, QString i_script);
    ~WindowDriver();
    WindowDriver(const WindowDriver&) = delete;
    WindowDriver& operator=(const WindowDriver&) = delete;

    // Why the driver cannot run here, or empty once the accessibility bus runs and the X server
    // announces it; starts the bus when it does not run.
    QString missing();
    // Runs the driver with the arguments; its output lines in op_lines. False when it found nothing.
    bool drive(const QStringList& i_arguments, QStringList* op_lines = nullptr) const;
    // The driver's lines, or none when it found nothing.
    QStringList driven(const QStringList& i_arguments) const;

private:
    const XDisplay& m_display;
    const KeyringSession& m_session;
    QString m_script;
    std::unique_ptr<QProcess> m_bus;
    std::unique_ptr<QTemporaryDir> m_runtime;
};
