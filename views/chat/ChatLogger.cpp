/*
 * Appends private and room chat lines to one file per user or room. A server signal is made into
 * an entry, checked against the setting for its kind and passed to append, which gets an open file
 * from openLog and writes through writeOut. Open logs are kept in a list with the latest used in
 * front, and m_byPath holds iterators into it, so both must change together. Files are closed when
 * the list is full, after idling, on a failure, on release and at the end of the application.
 */
#include "views/chat/ChatLogger.h"

#include "server/Server.h"
#include "store/Clock.h"
#include "store/Data.h"
#include "store/GlobalSettings.h"
#include "store/Log.h"
#include "views/chat/ChatLogPath.h"
#include "views/chat/ChatLogText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char kCategory[] = "Chat Logs";
// Names come from the network: past this many failing logs, further failures stay quiet.
constexpr int kMaxReportedFailures = 4096;

// Set by the constructor and cleared by the destructor of the same object.
ChatLogger* g_chatLogger = nullptr;

bool IsYes(const char* i_setting) {
    // The setting is read anew for each line, so a change applies from the next one. Any value but
    // exactly "yes" means off.
    return PeekGlobal(i_setting).asString() == QLatin1String("yes");
}

// Makes the folder and its missing parents below HOME, each private to the user whatever the umask.
bool MakePrivateFolder(const QString& i_folder) {
    const QString home = QDir::homePath();
    QString path = home;
    // Expects a folder that starts with the home path. The empty parts left by the leading and
    // closing "/" are skipped.
    const QStringList parts = i_folder.mid(home.size()).split('/', Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        path += "/" + part;
        const QByteArray native = QFile::encodeName(path);
        if (::mkdir(native.constData(), 0700) == 0) {
            ::chmod(native.constData(), 0700);
        } else if (errno != EEXIST) {
            return false;
        }
    }
    // mkdir also reports EEXIST when a file has the name, so the result is checked to be a folder.
    // The mode of folders that already existed is left alone.
    struct stat info;
    return ::stat(QFile::encodeName(i_folder).constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Opens the log for appending, a regular file created 0600; -1 with o_error on any failure.
int OpenPrivate(const QString& i_path, QString& o_error) {
    const QByteArray native = QFile::encodeName(i_path);
    // Non-blocking and without following links: a FIFO or a planted link is refused, not waited on.
    const int fd =
        ::open(native.constData(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) {
        o_error = QString::fromLocal8Bit(std::strerror(errno));
        return -1;
    }
    struct stat info;
    // Checks the opened descriptor and not the path, so the file examined is the very one that
    // will be written.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        o_error = "not a regular file";
        return -1;
    }
    // Covers a log that already existed with other permissions, and a umask that took bits from a
    // new one.
    if ((info.st_mode & 0777) != 0600)
        ::fchmod(fd, 0600);
    return fd;
}

bool WriteAll(int i_fd, const QByteArray& i_bytes, QString& o_error) {
    qint64 written = 0;
    // write() may take only part of the bytes, so it goes on from where it stopped; an interrupted
    // call is simply repeated.
    while (written < i_bytes.size()) {
        const ssize_t result = ::write(i_fd, i_bytes.constData() + written, i_bytes.size() - written);
        if (result < 0 && errno == EINTR)
            continue;
        if (result <= 0) {
            o_error = result < 0 ? QString::fromLocal8Bit(std::strerror(errno)) : QString("short write");
            return false;
        }
        written += result;
    }
    return true;
}

} // namespace

ChatLogger::ChatLogger(QObject* ip_parent) : QObject(ip_parent) {
    g_chatLogger = this;
    m_idleTimer.setSingleShot(true);
    m_idleTimer.setInterval(kIdleCloseMs);
    connect(&m_idleTimer, &QTimer::timeout, this, &ChatLogger::closeIdle);
    if (QCoreApplication* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &ChatLogger::closeAll);
}

ChatLogger::~ChatLogger() {
    closeAll();
    if (g_chatLogger == this)
        g_chatLogger = nullptr;
}

void ChatLogger::Release(const QString& i_path) {
    if (g_chatLogger)
        g_chatLogger->release(i_path);
}

ChatLogger* ChatLogger::Obj() {
    if (!g_chatLogger) {
        // The constructor stores the object in g_chatLogger, so the result of new is not needed
        // here.
        new ChatLogger;
        g_chatLogger->attach(gp_server);
    }
    return g_chatLogger;
}

void ChatLogger::attach(Server* ip_server) {
    if (mp_server == ip_server)
        return;
    // The former server is disconnected first, so its chats are no longer logged. Passing null
    // only detaches.
    if (mp_server)
        disconnect(mp_server, nullptr, this, nullptr);
    mp_server = ip_server;
    if (!ip_server)
        return;
    connect(ip_server, &Server::PrivateChat, this, &ChatLogger::OnPrivateChat);
    connect(ip_server, &Server::PrivateChatSent, this, &ChatLogger::OnPrivateChatSent);
    connect(ip_server, &Server::RoomChat, this, &ChatLogger::OnRoomChat);
}

QString ChatLogger::GetRoomChatLogPath() {
    return RoomChatLogFolder();
}

QString ChatLogger::GetPrivateChatLogPath() {
    return UserChatLogFolder();
}

QString ChatLogger::ConstructChatLine(QString i_user, QString i_text, QDateTime i_time) {
    // The leading "::" selects the free function; without it the method would call itself.
    return ::ConstructChatLine(i_user, i_text, i_time);
}

void ChatLogger::OnPrivateChat(QString i_user, QString i_text, time_t i_time, bool) {
    LogPrivateChat(i_user, ConstructChatLineAt(i_user, i_text, static_cast<qint64>(i_time)));
}

// Filed under the recipient, so both sides of a conversation share one log, while the entry itself
// names the own user.
void ChatLogger::OnPrivateChatSent(QString i_user, QString i_text) {
    LogPrivateChat(i_user,
                   ConstructChatLineAt(PeekGlobal("username").asString(), i_text, Clock::NowMs() / 1000));
}

void ChatLogger::OnRoomChat(QString i_room, QString i_user, QString i_text) {
    // A line for a room the user is not in was not asked for: it makes no file.
    Type* rooms = d.hasType("room");
    if (!rooms || !d.hasType("in_room") || !rooms->hasItem(Value(i_room)).isConnected("in_room"))
        return;
    LogRoomChat(i_room, ConstructChatLineAt(i_user, i_text, Clock::NowMs() / 1000));
}

void ChatLogger::LogRoomChat(QString i_room, QString i_line) {
    if (IsYes("log_room_chat"))
        append(RoomChatLogFolder(), RoomChatLogPath(i_room), i_line);
}

void ChatLogger::LogPrivateChat(QString i_user, QString i_line) {
    if (IsYes("log_private_chat"))
        append(UserChatLogFolder(), UserChatLogPath(i_user), i_line);
}

void ChatLogger::append(const QString& i_folder, const QString& i_path, const QString& i_line) {
    QString error;
    OpenLog* log = openLog(i_folder, i_path, error);
    if (log && writeOut(*log, ChatLogFileEntry(i_line), error)) {
        // A success clears the mark, so a later failure of this log is reported again.
        m_failing.remove(i_path);
        log->used = true;
        if (!m_idleTimer.isActive())
            m_idleTimer.start();
        return;
    }
    if (log)
        close(m_byPath.value(i_path));
    reportFailure(i_path, error);
}

ChatLogger::OpenLog* ChatLogger::openLog(const QString& i_folder, const QString& i_path, QString& o_error) {
    const auto found = m_byPath.constFind(i_path);
    if (found != m_byPath.constEnd()) {
        // Moving the node to the front keeps its iterator valid, so m_byPath needs no update.
        m_open.splice(m_open.begin(), m_open, found.value());
        return &m_open.front();
    }
    const int fd = openFile(i_folder, i_path, o_error);
    if (fd < 0)
        return nullptr;
    // Makes room by closing the logs at the back, those unused for longest. This comes after the
    // open, so a log that cannot be opened pushes none out.
    while (static_cast<int>(m_open.size()) >= kMaxOpenLogs)
        close(std::prev(m_open.end()));
    m_open.push_front(OpenLog{i_path, i_folder, fd, true});
    m_byPath.insert(i_path, m_open.begin());
    return &m_open.front();
}

int ChatLogger::openFile(const QString& i_folder, const QString& i_path, QString& o_error) {
    // Folders already made are remembered, which spares the system calls on later opens.
    if (!m_madeFolders.contains(i_folder)) {
        if (!MakePrivateFolder(i_folder)) {
            o_error = QString::fromLocal8Bit(std::strerror(errno));
            return -1;
        }
        m_madeFolders.insert(i_folder);
    }
    int fd = OpenPrivate(i_path, o_error);
    if (fd < 0 && errno == ENOENT) {
        // The folder went since it was made.
        m_madeFolders.remove(i_folder);
        if (!MakePrivateFolder(i_folder)) {
            o_error = QString::fromLocal8Bit(std::strerror(errno));
            return -1;
        }
        m_madeFolders.insert(i_folder);
        fd = OpenPrivate(i_path, o_error);
    }
    return fd;
}

bool ChatLogger::writeOut(OpenLog& io_log, const QByteArray& i_bytes, QString& o_error) {
    // A log removed meanwhile (the viewer's "Clear Log", or by hand) is made again.
    struct stat info;
    // No links left means the file was deleted while open; writing on would put the lines into a
    // file without a name.
    if (::fstat(io_log.fd, &info) != 0 || info.st_nlink == 0) {
        ::close(io_log.fd);
        io_log.fd = openFile(io_log.folder, io_log.path, o_error);
        if (io_log.fd < 0)
            return false;
    }
    return WriteAll(io_log.fd, i_bytes, o_error);
}

void ChatLogger::close(OpenLogs::iterator i_log) {
    // The descriptor is -1 when writeOut could not open the log again.
    if (i_log->fd >= 0)
        ::close(i_log->fd);
    // Must come before the erase, which destroys the path used as the key.
    m_byPath.remove(i_log->path);
    m_open.erase(i_log);
}

void ChatLogger::closeIdle() {
    for (auto log = m_open.begin(); log != m_open.end();) {
        // Taken beforehand, because close() erases the node that log points to.
        const auto next = std::next(log);
        // A log used since the last round only loses its mark and is closed in the next round if
        // no line came. It therefore closes between one and two intervals after its last line.
        if (!log->used)
            close(log);
        else
            log->used = false;
        log = next;
    }
    // The timer fires once per start, so it is started again while logs remain open; otherwise the
    // next successful append starts it.
    if (!m_open.empty())
        m_idleTimer.start();
}

void ChatLogger::closeAll() {
    m_idleTimer.stop();
    while (!m_open.empty())
        close(m_open.begin());
}

void ChatLogger::release(const QString& i_path) {
    const auto found = m_byPath.constFind(i_path);
    if (found != m_byPath.constEnd())
        close(found.value());
}

void ChatLogger::reportFailure(const QString& i_path, const QString& i_error) {
    // A log that keeps failing is reported once, not for every line, until a write to it succeeds.
    if (m_failing.contains(i_path) || m_failing.size() >= kMaxReportedFailures)
        return;
    m_failing.insert(i_path);
    Log(kCategory, 1, QString("Could not write to the chat log %1: %2").arg(i_path, i_error), Item());
}
