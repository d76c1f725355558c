#pragma once

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <ctime>

class Server;

// Appends every room line and private message the server connection passes on to the log of that
// room or user, one open, write and close per entry, while "log_room_chat" or "log_private_chat"
// is "yes". One per process.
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

public slots:
    void OnPrivateChat(QString i_user, QString i_text, time_t i_time, bool i_spontaneous);
    void OnPrivateChatSent(QString i_user, QString i_text);
    void OnRoomChat(QString i_room, QString i_user, QString i_text);

private:
    explicit ChatLogger(QObject* ip_parent = nullptr);
    void append(const QString& i_folder, const QString& i_path, const QString& i_line);

    QPointer<Server> mp_server;
    // Logs that failed and were reported, each reported once until a write to it succeeds.
    QSet<QString> m_failing;
};
