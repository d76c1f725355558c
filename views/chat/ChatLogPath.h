#pragma once

#include <QString>

// Where the chat logs live: HOME/"Brindlex Chat Logs"/Users or Rooms, one file per name made
// safe with SafeLogName. The viewer and the logger both name a log through these.
QString ChatLogRootPath();
// The Rooms and Users folders, each ending with "/".
QString RoomChatLogFolder();
QString UserChatLogFolder();
QString UserChatLogPath(const QString& i_user);
QString RoomChatLogPath(const QString& i_room);
