#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <vector>

// Private D-Bus sessions for tests, and the desktop's secret store (gnome-keyring, unlocked) on
// one of them, so nothing of the machine's own session is started or reached. Everything it
// starts ends with it.
class KeyringSession {
public:
    KeyringSession();
    ~KeyringSession();
    KeyringSession(const KeyringSession&) = delete;
    KeyringSession& operator=(const KeyringSession&) = delete;

    // A bus with an unlocked keyring on it; false, with failure() telling why, where the machine
    // cannot provide one.
    bool start();
    // Another private bus, with no service on it; its address, or empty.
    QString startBus(const QString& i_name);

    QString busAddress() const { return m_keyringBus; }
    QString failure() const { return m_failure; }
    // Makes this process talk to the keyring's bus only.
    void useInThisProcess() const;

private:
    QTemporaryDir m_root;
    std::vector<std::unique_ptr<QProcess>> m_daemons;
    QString m_keyringBus;
    QString m_failure;
};
