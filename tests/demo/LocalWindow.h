#pragma once

#include <QObject>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <vector>

// A process that ends with the one that started it and takes no terminal signal meant for it:
// the starter stops it in order.
class ChildProcess : public QProcess {
    Q_OBJECT
public:
    using QProcess::QProcess;

protected:
    void setupChildProcess() override;
};

// The window of the local network, with a profile of its own below the profile folder: HOME,
// TMPDIR and the XDG folders (so that neither the user's data nor a running client of the real
// network is touched), a private D-Bus session whose keyring keeps the password in the profile,
// and the central server's address pointing at the local server.
class LocalWindow : public QObject {
    Q_OBJECT
public:
    LocalWindow(const QString& i_profile, const QString& i_windowProgram, const QString& i_harnessProgram,
                QObject* ip_parent = nullptr);
    ~LocalWindow() override;

    // Makes the profile on the first run (port mapping off: it would reach beyond this machine),
    // starts the keyring and the window with the server at 127.0.0.1:i_port; empty on success,
    // else what failed. A note on what works less well without a keyring goes to *o_note.
    QString start(quint16 i_port, QString* o_note = nullptr);
    qint64 windowPid() const;
    // Asks the window to quit, as a desktop's session end does.
    void quit();
    // Ends the keyring and its bus; the window is gone by then.
    void stop();

    QString home() const { return m_profile + "/window"; }

signals:
    void windowFinished(int i_exitCode);

private:
    QString prepareProfile();
    // The private bus and the keyring on it; false when the machine has none (a note then says so).
    bool startKeyring(QString& o_note);
    QProcessEnvironment environment() const;
    ChildProcess* startChild(const QString& i_program, const QStringList& i_arguments,
                             const QProcessEnvironment& i_environment, bool i_readOutput);

    QString m_profile;
    QString m_windowProgram;
    QString m_harnessProgram;
    // Sockets, short-lived and short-named: a socket's path is limited to about a hundred bytes.
    std::unique_ptr<QTemporaryDir> mp_runtime;
    QString m_busAddress;
    std::vector<std::unique_ptr<ChildProcess>> m_daemons;
    std::unique_ptr<ChildProcess> mp_window;
};
