#pragma once

#include "store/Item.h"

#include <QList>
#include <QString>

// What the per-user menu's entries run.
enum class UserMenuSlot {
    None,
    MessageUser,
    SetUserGroups,
    AddUser,
    RemoveUser,
    BrowseUser,
    UploadToUser,
    UserLog,
    UnshareFilesFromUser,
    ReshareFilesWithUser,
    IgnoreUser,
    UnignoreUser,
    AddUserMembership,
    RemoveUserMembership,
    AddUserOperatorship,
    RemoveUserOperatorship,
    UserNote,
    GetUserInfo,
    GiftPrivileges,
    AddRemoveOnlineAlert,
};

struct UserMenuRoom {
    QString name;
    bool member = false;
    bool operator_ = false;
};

// The store as the menu reads it, once, when it is built.
struct UserMenuState {
    bool menuHasActions = false;
    bool listed = false;
    bool noted = false;
    bool alerted = false;
    bool unshared = false;
    bool ignored = false;
    long long privilegesTimeLeft = 0;
    bool userLogging = false;
    // Sorted by name; operated rooms that are also owned are listed among the owned ones only.
    QList<UserMenuRoom> ownedRooms;
    QList<UserMenuRoom> operatedRooms;
};

// One entry: an action, a separator (empty text, no children) or a submenu (children).
struct UserMenuEntry {
    enum Kind { Action, Separator, Submenu };
    Kind kind = Action;
    QString text;
    QString icon;
    UserMenuSlot slot = UserMenuSlot::None;
    // The room name of a private-room entry, or the user of "See User Log".
    QString data;
    // Bold and underlined (an owned room).
    bool emphasized = false;
    QList<UserMenuEntry> children;
};

// Reads the user's state (creating the user's item, as the menu does).
UserMenuState ReadUserMenuState(Item i_user, bool i_menuHasActions);

// The entries for that state, top to bottom. Submenu titles have "&" doubled.
QList<UserMenuEntry> UserMenuEntries(const UserMenuState& i_state, const QString& i_user);
