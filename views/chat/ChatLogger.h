#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QTimer>

#include <ctime>
#include <list>

class Server;

// Appends every room line and private message the server connection passes on to the log of that
// room or user, while "log_room_chat" or "log_private_chat" is "yes"; a room line only for a room
// the user is in. The logs written last stay open, a bounded set, the least recently used closed
// first, and a log unused for a timer's round closed; every entry goes to its file at once, so a
// reader never misses one. One per process.
class ChatLogger : public QObject {
    Q_OBJECT
public:
    // The one logger, created on the first call and connected to the server connection of the
    // moment (gp_server).
    static ChatLogger* Obj();

    // Follows this server connection from now on, in place of the one before.
    void attach(Server* ip_server);

    static QString GetRoomChatLogPath();
    static QString GetPrivateChatLogPath();
    static QString ConstructChatLine(QString i_user, QString i_text, QDateTime i_time);
    void LogRoomChat(QString i_room, QString i_line);
    void LogPrivateChat(QString i_user, QString i_line);

    // Closes the log at the path, so that it can be removed or replaced.
    void release(const QString& i_path);
    static void Release(const QString& i_path);
    // Closes every open log (at the end, and on the quit signal).
    void closeAll();

    // How many logs stay open at most.
    static constexpr int kMaxOpenLogs = 32;
    // A log not written during this long is closed.
    static constexpr int kIdleCloseMs = 10000;
    int openLogCount() const { return static_cast<int>(m_open.size()); }
    bool isOpen(const QString& i_path) const { return m_byPath.contains(i_path); }

public slots:
    void OnPrivateChat(QString i_user, QString i_text, time_t i_time, bool i_spontaneous);
    void OnPrivateChatSent(QString i_user, QString i_text);
    void OnRoomChat(QString i_room, QString i_user, QString i_text);

private:
    struct OpenLog {
        QString path;
        QString folder;
        int fd = -1;
        // Written since the last idle check.
        bool used = false;
    };
    using OpenLogs = std::list<OpenLog>;

    explicit ChatLogger(QObject* ip_parent = nullptr);
    ~ChatLogger() override;
    void append(const QString& i_folder, const QString& i_path, const QString& i_line);
    // The open log of the path, moved to the front, opened when it is not; null on failure.
    OpenLog* openLog(const QString& i_folder, const QString& i_path, QString& o_error);
    int openFile(const QString& i_folder, const QString& i_path, QString& o_error);
    bool writeOut(OpenLog& io_log, const QByteArray& i_bytes, QString& o_error);
    void close(OpenLogs::iterator i_log);
    void closeIdle();
    void reportFailure(const QString& i_path, const QString& i_error);

    QPointer<Server> mp_server;
    // Most recently written first.
    OpenLogs m_open;
    QHash<QString, OpenLogs::iterator> m_byPath;
    // The folders made since the start, so a line costs no mkdir.
    QSet<QString> m_madeFolders;
    QTimer m_idleTimer;
    // Logs that failed and were reported, each reported once until a write to it succeeds.
    QSet<QString> m_failing;
};
