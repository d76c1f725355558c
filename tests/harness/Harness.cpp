#include "Harness.h"

#include "server/Server.h"
#include "server/ServerSettings.h"
#include "server/UpdateChecker.h"
#include "store/ApplicationData.h"
#include "store/Data.h"
#include "store/DataSaver.h"
#include "store/LogRecorder.h"
#include "store/TimerManager.h"
#include "support/FakeSecretStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QSocketNotifier>

#include <cstdio>
#include <unistd.h>

void Emit(const QString& i_line)
{
    const QByteArray bytes = i_line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    std::fflush(stdout);
}

namespace {

QString Join(const QStringList& i_parts)
{
    return i_parts.join(' ');
}

void Signal(const char* i_name, const QStringList& i_args = QStringList())
{
    Emit(Join(QStringList({"signal", QString::fromLatin1(i_name)}) + i_args));
}

QString Bool(bool i_value)
{
    return i_value ? "true" : "false";
}

} // namespace

Harness::Harness()
{
    // The application object: the data saver, the settings types and the timers.
    ApplicationData::CreateApplicationData();
    TimerManager::Obj();
    // The main window's constructor.
    g_currentVersion = ApplicationData::kBuildVersion;
    // The desktop's keyring stands in as a file beside HOME (or memory), never inside it.
    mp_secrets.reset(new FakeSecretStore(qEnvironmentVariable("BRINDLEX_HARNESS_SECRETS")));
    dataSaver->setSecretStore(mp_secrets.get());

    // The composition root: the server connection first, its schema right after it.
    mp_server = new Server;
    mp_server->CreateData();
    wireServer();

    // The diagnostics form's place: every entry becomes a line.
    mp_log = new LogRecorder(this);
    diagnosticsForm = mp_log;
    connect(mp_log, &LogRecorder::entryLogged, this,
            [](QString i_category, int i_level, QString i_text, QString) {
                Emit(QString("log %1 %2 %3").arg(i_category).arg(i_level).arg(i_text));
            });
    ServerSettings::Set("show_diagnostics", "yes");

    connect(dataSaver, &DataSaver::dataLoaded, this, [] { Signal("DataSaver.dataLoaded"); });
    connect(dataSaver, &DataSaver::noData, this, [] { Signal("DataSaver.noData"); });
    connect(dataSaver, &DataSaver::dataSaved, this, [] { Signal("DataSaver.dataSaved"); });

    // After the load in the real client; its only effect comes with the first login.
    mp_updateChecker = new UpdateChecker(this);
    mp_updateChecker->init();
    connect(mp_updateChecker, &UpdateChecker::NewVersion, this,
            [](qint64 i_version, QString i_link, QStringList i_description) {
                Signal("UpdateChecker.NewVersion",
                       QStringList({QString::number(i_version), i_link, QString::number(i_description.size())}));
            });
}

Harness::~Harness()
{
    diagnosticsForm = nullptr;
    delete mp_server;
}

void Harness::wireServer()
{
    Server* s = mp_server;
    connect(s, &Server::Connecting, this, [] { Signal("Server.Connecting"); });
    connect(s, &Server::ConnectionFailed, this, [](QString r) { Signal("Server.ConnectionFailed", {r}); });
    connect(s, &Server::Connected, this, [] { Signal("Server.Connected"); });
    connect(s, &Server::Disconnected, this, [] { Signal("Server.Disconnected"); });
    connect(s, &Server::SearchRequested, this, [](uint t, QString text, bool w) {
        Signal("Server.SearchRequested", {QString::number(t), text, Bool(w)});
    });
    connect(s, &Server::RoomChat, this,
            [](QString room, QString user, QString text) { Signal("Server.RoomChat", {room, user, text}); });
    connect(s, &Server::PrivateChat, this, [](QString user, QString text, time_t time, bool spontaneous) {
        Signal("Server.PrivateChat", {user, text, QString::number(static_cast<qint64>(time)), Bool(spontaneous)});
    });
    connect(s, &Server::PrivateChatSent, this,
            [](QString user, QString text) { Signal("Server.PrivateChatSent", {user, text}); });
    connect(s, &Server::IndirectPeerConnectionFailure, this,
            [](uint token) { Signal("Server.IndirectPeerConnectionFailure", {QString::number(token)}); });
    connect(s, &Server::DNetParentMinSpeed, this,
            [](int speed) { Signal("Server.DNetParentMinSpeed", {QString::number(speed)}); });
    connect(s, &Server::DNetParentSpeedConnectionRatio, this,
            [](int ratio) { Signal("Server.DNetParentSpeedConnectionRatio", {QString::number(ratio)}); });
    connect(s, &Server::DNetPossibleParents, this, [](std::list<std::pair<QString, TCPAddress>>& parents) {
        Signal("Server.DNetPossibleParents", {QString::number(parents.size())});
    });
    connect(s, &Server::DNetMessage, this,
            [](MemStream& message) { Signal("Server.DNetMessage", {QString::number(message.GetPendingReadLength())}); });
    connect(s, &Server::DNetDeliveryReport, this,
            [](int value) { Signal("Server.DNetDeliveryReport", {QString::number(value)}); });
    connect(s, &Server::DNetReset, this, [] { Signal("Server.DNetReset"); });
    connect(s, &Server::ReceivedUserStats, this, [](QString user, UserStats stats) {
        Signal("Server.ReceivedUserStats",
               {user, QString::number(stats.m_averageSpeed), QString::number(stats.m_count1),
                QString::number(stats.m_fileCount), QString::number(stats.m_count2)});
    });
    connect(s, &Server::WishListWait, this,
            [](uint seconds) { Signal("Server.WishListWait", {QString::number(seconds)}); });
    connect(s, &Server::AddUserResponse, this,
            [](QString user, bool added) { Signal("Server.AddUserResponse", {user, Bool(added)}); });
    connect(s, &Server::ReceivedOwnPrivilegesStatus, this,
            [](int seconds) { Signal("Server.ReceivedOwnPrivilegesStatus", {QString::number(seconds)}); });
    connect(s, &Server::SearchCorrelations, this,
            [](QString text) { Signal("Server.SearchCorrelations", {text}); });
    connect(s, &Server::PrivateRoomAddEnabled, this,
            [](bool enabled) { Signal("Server.PrivateRoomAddEnabled", {Bool(enabled)}); });
    connect(s, &Server::DirectFileSearch, this, [](QString user, uint ticket, QString text) {
        Signal("Server.DirectFileSearch", {user, QString::number(ticket), text});
    });
    connect(s, &Server::AdminMessage, this, [](QString text) { Signal("Server.AdminMessage", {text}); });
    connect(s, &Server::LoggedInElsewhere, this, [] { Signal("Server.LoggedInElsewhere"); });
    // The new password itself is a secret: only the event is reported.
    connect(s, &Server::PasswordChanged, this, [](QString) { Signal("Server.PasswordChanged"); });
}

QString Harness::dataFolder() const
{
    return QDir::homePath() + "/.BrindlexQt";
}

void Harness::start()
{
    mp_input = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this);
    connect(mp_input, &QSocketNotifier::activated, this, &Harness::onStandardInput);
}

void Harness::onStandardInput()
{
    char buffer[4096];
    const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof(buffer));
    if (got <= 0) {
        // The test closed our input: end as "quit" would.
        mp_input->setEnabled(false);
        QCoreApplication::quit();
        return;
    }
    m_pendingInput.append(buffer, static_cast<int>(got));
    int end;
    while ((end = m_pendingInput.indexOf('\n')) >= 0) {
        const QString line = QString::fromUtf8(m_pendingInput.left(end)).trimmed();
        m_pendingInput.remove(0, end + 1);
        if (!line.isEmpty())
            runCommand(line);
    }
}

void Harness::runCommand(const QString& i_line)
{
    const QString command = i_line.section(' ', 0, 0);
    const QString first = i_line.section(' ', 1, 1);
    const QString afterFirst = i_line.section(' ', 2);
    const QString rest = i_line.section(' ', 1);
    Server* s = mp_server;

    if (command == "set" && !first.isEmpty()) {
        ServerSettings::Set(first.toUtf8().constData(), afterFirst);
    } else if (command == "unset" && !first.isEmpty()) {
        ServerSettings::Clear(first.toUtf8().constData());
    } else if (command == "connect") {
        s->Connect();
    } else if (command == "disconnect") {
        s->Disconnect();
    } else if (command == "tick") {
        TimerManager* timers = TimerManager::Obj();
        QTimer* timer = first == "30"     ? &timers->m_halfMinuteTimer
                        : first == "300"  ? &timers->m_fiveMinuteTimer
                        : first == "600"  ? &timers->m_tenMinuteTimer
                        : first == "3600" ? &timers->m_hourTimer
                                          : nullptr;
        if (!timer) {
            Emit("error tick " + first);
            return;
        }
        // The timer's own timeout(): every listener runs, in its connection order, as at a real tick.
        QMetaObject::invokeMethod(timer, "timeout");
    } else if (command == "load") {
        try {
            dataSaver->load(dataFolder());
        } catch (const DataLoadFailure&) {
            Emit("error load");
        }
    } else if (command == "save") {
        dataSaver->save(dataFolder());
    } else if (command == "dump" && !rest.isEmpty()) {
        Emit(QString("result dump %1").arg(Bool(dataSaver->saveAll(rest))));
    } else if (command == "quit") {
        QCoreApplication::quit();
    } else if (command == "echo") {
        Emit("echo " + rest);
    } else if (command == "search") {
        Emit(QString("result search %1").arg(s->FileSearch(rest, QString())));
    } else if (command == "pm" && !first.isEmpty()) {
        Emit(QString("result pm %1").arg(Bool(s->SendPrivateChat(first, afterFirst))));
    } else if (command == "join" && !rest.isEmpty()) {
        s->EnterRoom(rest, false);
    } else if (command == "leave" && !rest.isEmpty()) {
        s->LeaveRoom(rest);
    } else if (command == "say" && !first.isEmpty()) {
        s->SendRoomChat(first, afterFirst);
    } else if (command == "track" && !rest.isEmpty()) {
        s->TrackUser(rest);
    } else if (command == "adduser" && !rest.isEmpty()) {
        s->AddUser(rest);
    } else if (command == "address" && !rest.isEmpty()) {
        s->GetUserAddress(rest);
    } else if (command == "roomlist") {
        s->GetRoomList();
    } else if (command == "privileges") {
        s->GetOwnPrivilegesStatus();
    } else if (command == "password" && !rest.isEmpty()) {
        s->ChangePassword(rest);
    } else if (command == "autojoin" && !rest.isEmpty()) {
        // What the rooms page does when the user marks a room to join at start.
        d["room"]->item(rest).newItem("room_autojoin");
    } else if (command == "state") {
        Emit(QString("result state %1").arg(s->state()));
    } else {
        Emit("error unknown command " + command);
    }
}
