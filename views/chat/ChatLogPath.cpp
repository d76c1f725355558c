/*
 * Each function extends the result of another, from the home folder down to the file name, so a
 * change of the root moves both kinds of log together.
 */
#include "views/chat/ChatLogPath.h"

#include "store/LogFileName.h"

#include <QDir>

QString ChatLogRootPath() {
    return QDir::homePath() + "/Brindlex Chat Logs";
}

QString RoomChatLogFolder() {
    return ChatLogRootPath() + "/Rooms/";
}

QString UserChatLogFolder() {
    return ChatLogRootPath() + "/Users/";
}

QString UserChatLogPath(const QString& i_user) {
    return UserChatLogFolder() + SafeLogName(i_user) + ".log";
}

QString RoomChatLogPath(const QString& i_room) {
    return RoomChatLogFolder() + SafeLogName(i_room) + ".log";
}
