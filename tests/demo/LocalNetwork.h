#pragma once

#include "SampleFiles.h"

#include "support/TestServer.h"

#include <QObject>
#include <QString>

#include <memory>

class HarnessProcess;
class QTemporaryDir;

// A network of one machine: a central server on 127.0.0.1 that logs every user in and brokers
// between them, and a second user, brindlex-demo, as a headless client that shares generated
// sample files, sits in the room "lounge" greeting whoever joins, and answers every private
// message. Everything lives below a profile folder: the samples are kept between runs, the demo
// user's own data is made afresh at each start.
class LocalNetwork : public QObject {
    Q_OBJECT
public:
    static const QString kDemoUser;
    static const QString kRoom;

    LocalNetwork(const QString& i_profile, const QString& i_harnessProgram, QObject* ip_parent = nullptr);
    ~LocalNetwork() override;

    // Listens, writes the samples, starts the demo user and seats it in the room; empty on
    // success, else what failed.
    QString start();
    // Ends the demo user; empty when it ended cleanly, else its standard error.
    QString stop();

    quint16 port() const { return m_server.port(); }
    TestServer& server() { return m_server; }
    QString samplesFolder() const { return m_profile + "/samples"; }
    QList<SampleFile> samples() const { return m_samples; }
    bool demoRunning() const;

    // What the demo user says in the room when it sits down, and to each user who joins.
    static QString Hello();
    static QString Welcome(const QString& i_user);
    // Its answer to a private message.
    static QString Reply();

signals:
    // A user logged in to the server.
    void loggedIn(QString i_user);

private:
    void onFrame();
    // The room list a new login is sent: the lounge.
    QByteArray roomList() const;

    QString m_profile;
    QString m_harnessProgram;
    TestServer m_server;
    std::unique_ptr<QTemporaryDir> mp_demoHome;
    std::unique_ptr<HarnessProcess> mp_demo;
    QList<SampleFile> m_samples;
};
