/*
 * Brings up two harness processes against one TestServer: start() listens, picks ports and runs
 * LogIn() for one client after the other, stopping at the first failure. LogIn() sends the
 * settings, loads, checks the ports and only then connects. Failures travel as text, and in
 * start() and LogIn() an empty string means success.
 */
#include "support/HarnessPair.h"

#include "support/FreePorts.h"

HarnessPair::HarnessPair(const QString& i_program, const QString& i_first, const QString& i_second)
    : m_program(i_program), m_first(i_first), m_second(i_second) {
    m_server.setBrokering(true);
    m_server.setReply(1, 1, TestServer::LoginAccepted());
}

HarnessPair::~HarnessPair() = default;

QString HarnessPair::start() {
    if (!m_server.listen())
        return "the test server cannot listen";
    if (!m_aliceHome.isValid() || !m_bobHome.isValid())
        return "no temporary HOME";
    // Two free pairs, apart from each other.
    const quint16 alice = FreePortPair();
    quint16 bob = FreePortPair();
    // A pair covers p and p + 1, so the two must differ by at least 2: with alice at 25000, bob
    // may not be 24999, 25000 or 25001. A zero from FreePortPair() ends the loop and is reported
    // below.
    for (int attempt = 0; attempt < 100 && bob && bob >= alice - 1 && bob <= alice + 1; ++attempt)
        bob = FreePortPair();
    if (!alice || !bob || (bob >= alice - 1 && bob <= alice + 1))
        return "no free ports";
    m_alicePorts = {alice, static_cast<quint16>(alice + 1)};
    m_bobPorts = {bob, static_cast<quint16>(bob + 1)};
    mp_alice = std::make_unique<HarnessProcess>(m_program);
    mp_bob = std::make_unique<HarnessProcess>(m_program);
    QString failure = logIn(*mp_alice, m_aliceHome, m_first, m_alicePorts);
    if (failure.isEmpty())
        failure = logIn(*mp_bob, m_bobHome, m_second, m_bobPorts);
    return failure;
}

QString HarnessPair::finish() {
    QString failure;
    // The second client is ended even when the first one fails. The pointers are empty afterwards,
    // so alice() and bob() must not be used until another start().
    for (auto* harness : {&mp_alice, &mp_bob}) {
        if (*harness && !(*harness)->finish())
            failure += (*harness)->standardError();
        harness->reset();
    }
    return failure;
}

QString HarnessPair::restartAlice() {
    mp_alice->kill();
    mp_alice = std::make_unique<HarnessProcess>(m_program);
    return logIn(*mp_alice, m_aliceHome, m_first, m_alicePorts);
}

QString HarnessPair::logIn(HarnessProcess& io_harness, const TemporaryHome& i_home, const QString& i_user,
                           Ports& io_ports) {
    // The same object is input and output: LogIn() copies the pair and writes back the one it
    // ended up with, so a later restart asks for ports that worked.
    return LogIn(io_harness, i_home.path(), i_user, io_ports, m_server, &io_ports);
}

QString HarnessPair::LogIn(HarnessProcess& io_harness, const QString& i_home, const QString& i_user,
                           Ports i_ports, TestServer& io_server, Ports* op_ports) {
    constexpr int kAttempts = 5;
    QString taken;
    for (int attempt = 0;; ++attempt) {
        if (!io_harness.start(i_home))
            return i_user + " did not start: " + io_harness.standardError();
        // Port mapping would reach beyond loopback.
        io_harness.command("set use_upnp no");
        io_harness.command("set use_natpmp no");
        io_harness.command("set username " + i_user);
        io_harness.command("set password pw-" + i_user);
        io_harness.command("set server_port " + QString::number(io_server.port()));
        io_harness.command("set listening_port " + QString::number(i_ports.plain));
        io_harness.command("set obfuscated_listening_port " + QString::number(i_ports.obfuscated));
        // The messenger opens its ports when the load ends.
        io_harness.command("load");
        if (io_harness.waitForLine("signal DataSaver.dataLoaded") < 0)
            return i_user + " did not load";
        io_harness.command("peer-ports");
        if (!io_harness.sync("ports"))
            return i_user + " did not answer";
        const QString listening =
            QString("result peer-ports %1 %2").arg(i_ports.plain).arg(i_ports.obfuscated);
        // Both numbers must match, since either port may have been taken on its own.
        if (io_harness.linesStartingWith("result peer-ports").contains(listening))
            break;
        taken += io_harness.linesStartingWith("result peer-ports").join("; ") + " / " +
                 io_harness.linesStartingWith("log Peer Messenger").join("; ") + "\n";
        const quint16 fresh = FreePortPair();
        // Attempts count from 0, so the fifth failure (4 + 1 == 5) gives up, as does a search that
        // finds no pair.
        if (attempt + 1 == kAttempts || fresh == 0)
            return i_user + " does not listen on its ports: " + taken;
        // Bound by someone else between the choice and the harness's listen: a fresh pair, and a
        // fresh start, since a messenger opens its ports once.
        io_harness.kill();
        i_ports = {fresh, static_cast<quint16>(fresh + 1)};
    }
    // Reported before connecting, so the caller knows the real ports even if the login then fails.
    if (op_ports)
        *op_ports = i_ports;
    io_harness.command("connect");
    if (io_harness.waitForLine("signal Server.Connected") < 0)
        return i_user + " did not log in";
    // Being connected does not yet mean that the server has heard the ports, so this is waited for
    // separately.
    if (!io_server.waitForListening(i_user))
        return i_user + " did not tell the server its ports";
    return QString();
}
