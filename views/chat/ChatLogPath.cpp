#include "views/chat/ChatLogPath.h"

#include "store/LogFileName.h"

#include <QDir>

QString UserChatLogPath(const QString& i_user) {
    return QDir::homePath() + "/Brindlex Chat Logs/Users/" + SafeLogName(i_user) + ".log";
}

QString RoomChatLogPath(const QString& i_room) {
    return QDir::homePath() + "/Brindlex Chat Logs/Rooms/" + SafeLogName(i_room) + ".log";
}
