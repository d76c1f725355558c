#include "views/users/UserMenuEntries.h"

#include "store/Data.h"
#include "store/GlobalSettings.h"
#include "store/ItemSet.h"
#include "store/Type.h"

#include <QCoreApplication>

namespace {

QString tr(const char* i_text) {
    return QCoreApplication::translate("UserMenuOptions", i_text);
}

UserMenuEntry action(const char* i_text, const char* i_icon, UserMenuSlot i_slot, QString i_data = {}) {
    UserMenuEntry entry;
    entry.text = tr(i_text);
    entry.icon = i_icon;
    entry.slot = i_slot;
    entry.data = std::move(i_data);
    return entry;
}

UserMenuEntry separator() {
    UserMenuEntry entry;
    entry.kind = UserMenuEntry::Separator;
    return entry;
}

UserMenuEntry membership(const UserMenuRoom& i_room) {
    return i_room.member ? action(QT_TRANSLATE_NOOP("UserMenuOptions", "Remove User's Membership"), "",
                                  UserMenuSlot::RemoveUserMembership, i_room.name)
                         : action(QT_TRANSLATE_NOOP("UserMenuOptions", "Give User Membership"), "",
                                  UserMenuSlot::AddUserMembership, i_room.name);
}

UserMenuEntry roomMenu(const UserMenuRoom& i_room) {
    UserMenuEntry entry;
    entry.kind = UserMenuEntry::Submenu;
    entry.text = QString(i_room.name).replace('&', "&&");
    entry.children << membership(i_room);
    return entry;
}

QList<UserMenuRoom> roomsFlagged(const char* i_flag, const Item& i_user, const ItemSet* ip_skip) {
    QList<UserMenuRoom> rooms;
    Type* flag = d.hasType(i_flag);
    if (!flag || !d.hasType("room"))
        return rooms;
    Item flagItem = flag->globalItem();
    for (Item room : flagItem.items("room").sortAlphabetic(true, true)) {
        if (ip_skip && ip_skip->hasItem(room))
            continue;
        UserMenuRoom entry;
        entry.name = room.asString();
        entry.member = room.newItem("room_members").isConnected(i_user);
        entry.operator_ = room.newItem("room_operators").isConnected(i_user);
        rooms << entry;
    }
    return rooms;
}

bool joined(const Item& i_user, const char* i_type) {
    return d.hasType(i_type) && i_user.isConnected(i_type);
}

} // namespace

UserMenuState ReadUserMenuState(Item i_user, bool i_menuHasActions) {
    UserMenuState state;
    state.menuHasActions = i_menuHasActions;
    state.listed = joined(i_user, "in_user_list");
    state.noted = joined(i_user, "user_note");
    state.alerted = joined(i_user, "user_online_alert");
    state.unshared = joined(i_user, "unshared");
    state.ignored = joined(i_user, "is_ignored");
    state.privilegesTimeLeft = GetGlobal("privileges_time_left").asInt64();
    state.userLogging = IsGlobal("user_level_logging", Value("yes"));
    state.ownedRooms = roomsFlagged("is_owner", i_user, nullptr);
    ItemSet owned;
    if (Type* flag = d.hasType("is_owner"))
        owned = flag->globalItem().items("room");
    state.operatedRooms = roomsFlagged("is_operator", i_user, &owned);
    return state;
}

QList<UserMenuEntry> UserMenuEntries(const UserMenuState& i_state, const QString& i_user) {
    QList<UserMenuEntry> entries;
    if (i_state.menuHasActions)
        entries << separator();
    entries << action(QT_TRANSLATE_NOOP("UserMenuOptions", "Message user"), ":/icons/chat_icon",
                      UserMenuSlot::MessageUser);
    if (i_state.listed) {
        entries << action(QT_TRANSLATE_NOOP("UserMenuOptions", "Set user's groups"), ":/icons/users_icon",
                          UserMenuSlot::SetUserGroups)
                << action(QT_TRANSLATE_NOOP("UserMenuOptions", "Remove user from list"),
                          ":/icons/remove_user_icon", UserMenuSlot::RemoveUser);
    } else {
        entries << action(QT_TRANSLATE_NOOP("UserMenuOptions", "Add user to list"), ":/icons/add_user_icon",
                          UserMenuSlot::AddUser);
    }
    entries << action(QT_TRANSLATE_NOOP("UserMenuOptions", "Browse user's files"), ":/icons/browse_icon",
                      UserMenuSlot::BrowseUser)
            << action(QT_TRANSLATE_NOOP("UserMenuOptions", "Upload to user"), ":/icons/browse_icon",
                      UserMenuSlot::UploadToUser)
            << action(QT_TRANSLATE_NOOP("UserMenuOptions", "Get User Info"), ":/icons/info_icon",
                      UserMenuSlot::GetUserInfo)
            << action(i_state.noted ? QT_TRANSLATE_NOOP("UserMenuOptions", "Edit user note")
                                    : QT_TRANSLATE_NOOP("UserMenuOptions", "Add user note"),
                      ":/icons/note_icon", UserMenuSlot::UserNote)
            << action(i_state.alerted ? QT_TRANSLATE_NOOP("UserMenuOptions", "Remove online status alert")
                                      : QT_TRANSLATE_NOOP("UserMenuOptions", "Alert when user goes online"),
                      ":/icons/alert_icon", UserMenuSlot::AddRemoveOnlineAlert);
    if (i_state.privilegesTimeLeft > 0)
        entries << action(QT_TRANSLATE_NOOP("UserMenuOptions", "Gift Privileges"), ":/icons/gift_icon",
                          UserMenuSlot::GiftPrivileges);
    entries << separator();
    entries << (i_state.unshared ? action(QT_TRANSLATE_NOOP("UserMenuOptions", "Re-share files with user"),
                                          ":/icons/browse_icon", UserMenuSlot::ReshareFilesWithUser)
                                 : action(QT_TRANSLATE_NOOP("UserMenuOptions", "Unshare files from user"),
                                          ":/icons/browse_icon", UserMenuSlot::UnshareFilesFromUser));
    entries << (i_state.ignored ? action(QT_TRANSLATE_NOOP("UserMenuOptions", "Unignore user"),
                                         ":/icons/chat_icon", UserMenuSlot::UnignoreUser)
                                : action(QT_TRANSLATE_NOOP("UserMenuOptions", "Ignore user"),
                                         ":/icons/chat_icon", UserMenuSlot::IgnoreUser));
    if (!i_state.ownedRooms.isEmpty() || !i_state.operatedRooms.isEmpty()) {
        UserMenuEntry rooms;
        rooms.kind = UserMenuEntry::Submenu;
        rooms.text = QCoreApplication::translate("UserMenuOptions", "Private Rooms");
        for (const UserMenuRoom& room : i_state.ownedRooms) {
            UserMenuEntry owned = roomMenu(room);
            owned.icon = ":/icons/chat_icon";
            owned.emphasized = true;
            if (room.member && !room.operator_)
                owned.children << separator()
                               << action(QT_TRANSLATE_NOOP("UserMenuOptions", "Make User Operator"), "",
                                         UserMenuSlot::AddUserOperatorship, room.name);
            if (room.operator_)
                owned.children << separator()
                               << action(
                                      QT_TRANSLATE_NOOP("UserMenuOptions", "Remove User's Operator Status"),
                                      "", UserMenuSlot::RemoveUserOperatorship, room.name);
            rooms.children << owned;
        }
        for (const UserMenuRoom& room : i_state.operatedRooms)
            rooms.children << roomMenu(room);
        entries << separator() << rooms;
    }
    if (i_state.userLogging)
        entries << separator()
                << action(QT_TRANSLATE_NOOP("UserMenuOptions", "See User Log"), "", UserMenuSlot::UserLog,
                          i_user);
    return entries;
}
