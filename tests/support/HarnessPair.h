#pragma once

#include "support/HarnessProcess.h"
#include "support/TemporaryHome.h"
#include "support/TestServer.h"

#include <QString>
#include <QtGlobal>

#include <memory>

// Two harness processes, alice and bob (or the two names given), each in a HOME of its own with
// free listening ports, logged in to one brokering TestServer on 127.0.0.1. Port mapping is off, so nothing
// reaches beyond loopback. The test sets the server up before start() and ends both with finish().
class HarnessPair {
public:
    struct Ports {
        quint16 plain = 0;
        quint16 obfuscated = 0;
    };

    explicit HarnessPair(const QString& i_program, const QString& i_first = "alice",
                         const QString& i_second = "bob");
    ~HarnessPair();
    HarnessPair(const HarnessPair&) = delete;
    HarnessPair& operator=(const HarnessPair&) = delete;

    TestServer& server() { return m_server; }
    // Listens, starts both and logs them in, the first one first; empty on success, else what
    // failed.
    QString start();
    // Closes both; empty when both exited cleanly, else their standard error.
    QString finish();

    // The first and the second client.
    HarnessProcess& alice() { return *mp_alice; }
    HarnessProcess& bob() { return *mp_bob; }
    Ports alicePorts() const { return m_alicePorts; }
    // Their HOME folders.
    QString aliceHome() const { return m_aliceHome.path(); }
    QString bobHome() const { return m_bobHome.path(); }
    Ports bobPorts() const { return m_bobPorts; }
    // Kills the first client (SIGKILL), starts it again on its HOME and ports and logs it in;
    // empty on success, else what failed.
    QString restartAlice();

    // Starts one harness on the HOME and ports given, without port mapping, and logs it in to the
    // server as the user; empty on success, else what failed. For a test whose other client runs
    // in the test itself.
    // The ports are free when chosen, but another test program may take one before the harness
    // binds it: the harness is then started again on a fresh pair, and op_ports (when given)
    // receives the pair it listens on.
    static QString LogIn(HarnessProcess& io_harness, const QString& i_home, const QString& i_user,
                         Ports i_ports, TestServer& io_server, Ports* op_ports = nullptr);

private:
    QString logIn(HarnessProcess& io_harness, const TemporaryHome& i_home, const QString& i_user,
                  Ports& io_ports);

    QString m_program;
    QString m_first;
    QString m_second;
    TestServer m_server;
    TemporaryHome m_aliceHome;
    TemporaryHome m_bobHome;
    std::unique_ptr<HarnessProcess> mp_alice;
    std::unique_ptr<HarnessProcess> mp_bob;
    Ports m_alicePorts;
    Ports m_bobPorts;
};
