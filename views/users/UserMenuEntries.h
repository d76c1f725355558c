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

// The private rooms one submenu lists at once. A server may name any number of owned and operated
// rooms; the rest follow a page at a time under "More…", read when that submenu opens.
constexpr int kUserMenuRoomsShown = 50;

// Where a page of rooms starts: owned rooms by name, then operated ones that are not owned.
struct UserMenuRoomCursor {
    bool operated = false;
    bool hasAfter = false;
    // The last name listed before this page.
    QString after;
};

// One page of rooms and whether more follow it.
struct UserMenuRoomPage {
    QList<UserMenuRoom> owned;
    QList<UserMenuRoom> operated;
    bool more = false;
    UserMenuRoomCursor next;
};

// The first i_limit rooms from the cursor on, in order; the rooms' names are read, only the listed
// rooms' members and operators.
UserMenuRoomPage ReadUserMenuRooms(Item i_user, const UserMenuRoomCursor& i_from, int i_limit);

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
    // At most kUserMenuRoomsShown in all; moreRooms says that others follow from nextRooms.
    QList<UserMenuRoom> ownedRooms;
    QList<UserMenuRoom> operatedRooms;
    bool moreRooms = false;
    UserMenuRoomCursor nextRooms;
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
    // A "More…" submenu: filled with the page of rooms from this cursor when it opens.
    bool morePrivateRooms = false;
    UserMenuRoomCursor roomCursor;
};

// Reads the user's state (creating the user's item, as the menu does).
UserMenuState ReadUserMenuState(Item i_user, bool i_menuHasActions);

// The entries for that state, top to bottom. Submenu titles have "&" doubled.
QList<UserMenuEntry> UserMenuEntries(const UserMenuState& i_state, const QString& i_user);

// The entries of one page of private rooms, ending with "More…" when more follow.
QList<UserMenuEntry> UserMenuRoomEntries(const UserMenuRoomPage& i_page);
