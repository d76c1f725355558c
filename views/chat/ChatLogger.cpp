#include "views/chat/ChatLogger.h"

#include "server/Server.h"
#include "store/Clock.h"
#include "store/GlobalSettings.h"
#include "store/Log.h"
#include "views/chat/ChatLogPath.h"
#include "views/chat/ChatLogText.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char kCategory[] = "Chat Logs";
// Names come from the network: past this many failing logs, further failures stay quiet.
constexpr int kMaxReportedFailures = 4096;

ChatLogger* g_chatLogger = nullptr;

bool IsYes(const char* i_setting) {
    return PeekGlobal(i_setting).asString() == QLatin1String("yes");
}

// Makes the folder and its missing parents below HOME, each private to the user whatever the umask.
bool MakePrivateFolder(const QString& i_folder) {
    const QString home = QDir::homePath();
    QString path = home;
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
    struct stat info;
    return ::stat(QFile::encodeName(i_folder).constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Appends the bytes to a regular file, created 0600; false with o_error on any failure.
bool AppendPrivate(const QString& i_path, const QByteArray& i_bytes, QString& o_error) {
    const QByteArray native = QFile::encodeName(i_path);
    // Non-blocking and without following links: a FIFO or a planted link is refused, not waited on.
    const int fd =
        ::open(native.constData(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) {
        o_error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        o_error = "not a regular file";
        return false;
    }
    if ((info.st_mode & 0777) != 0600)
        ::fchmod(fd, 0600);
    qint64 written = 0;
    while (written < i_bytes.size()) {
        const ssize_t result = ::write(fd, i_bytes.constData() + written, i_bytes.size() - written);
        if (result < 0 && errno == EINTR)
            continue;
        if (result <= 0) {
            o_error = result < 0 ? QString::fromLocal8Bit(std::strerror(errno)) : QString("short write");
            ::close(fd);
            return false;
        }
        written += result;
    }
    if (::close(fd) != 0) {
        o_error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    return true;
}

} // namespace

ChatLogger::ChatLogger(QObject* ip_parent) : QObject(ip_parent) {
    g_chatLogger = this;
}

ChatLogger* ChatLogger::Obj() {
    if (!g_chatLogger) {
        new ChatLogger;
        g_chatLogger->attach(gp_server);
    }
    return g_chatLogger;
}

void ChatLogger::attach(Server* ip_server) {
    if (mp_server == ip_server)
        return;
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
    return ::ConstructChatLine(i_user, i_text, i_time);
}

void ChatLogger::OnPrivateChat(QString i_user, QString i_text, time_t i_time, bool) {
    const QDateTime time = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(i_time), Qt::LocalTime);
    LogPrivateChat(i_user, ConstructChatLine(i_user, i_text, time));
}

void ChatLogger::OnPrivateChatSent(QString i_user, QString i_text) {
    LogPrivateChat(i_user, ConstructChatLine(PeekGlobal("username").asString(), i_text, Clock::Now()));
}

void ChatLogger::OnRoomChat(QString i_room, QString i_user, QString i_text) {
    LogRoomChat(i_room, ConstructChatLine(i_user, i_text, Clock::Now()));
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
    if (!MakePrivateFolder(i_folder))
        error = QString::fromLocal8Bit(std::strerror(errno));
    else if (AppendPrivate(i_path, ChatLogFileEntry(i_line), error)) {
        m_failing.remove(i_path);
        return;
    }
    if (m_failing.contains(i_path) || m_failing.size() >= kMaxReportedFailures)
        return;
    m_failing.insert(i_path);
    Log(kCategory, 1, QString("Could not write to the chat log %1: %2").arg(i_path, error), Item());
}
