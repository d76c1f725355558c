/*
 * Reads what the store holds about a user and turns it into a tree of plain menu entries, without
 * making any widget. ReadUserMenuState takes a snapshot that includes the first page of private
 * rooms from ReadUserMenuRooms, and UserMenuEntries lays out the entries without reading the store
 * again. Rooms come in pages: when more follow, the page's cursor goes into a "More…" entry, from
 * which the next page can be read. A flag type that the store lacks counts as having no rooms.
 */
#include "views/users/UserMenuEntries.h"

#include "store/Data.h"
#include "store/GlobalSettings.h"
#include "store/ItemSet.h"
#include "store/Type.h"
#include "widgets/PlainText.h"

#include <QCoreApplication>

#include <algorithm>
#include <vector>

namespace {

// The context must match the one in the QT_TRANSLATE_NOOP calls below, or the marked texts are not
// found in the translations.
QString tr(const char* i_text) {
    return QCoreApplication::translate("UserMenuOptions", i_text);
}

// The text is translated here, so callers pass the source text, which QT_TRANSLATE_NOOP only marks
// for extraction. Data left out stays a null string, which tells an entry without data from one
// that has some.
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
    // PlainLabel is for the shown title only; the entries under it carry the raw name as data,
    // since that names the room when the action runs.
    entry.text = PlainLabel(i_room.name);
    entry.children << membership(i_room);
    return entry;
}

UserMenuRoom readRoom(Item i_room, const QString& i_name, const Item& i_user) {
    UserMenuRoom entry;
    entry.name = i_name;
    entry.member = i_room.newItem("room_members").isConnected(i_user);
    entry.operator_ = i_room.newItem("room_operators").isConnected(i_user);
    return entry;
}

// The first i_limit rooms joined to the flag whose names come after the cursor's, by name (the
// names are unique), keeping only i_limit + 1 candidates at any time; o_more when there are more.
QList<UserMenuRoom> roomsFlagged(const char* i_flag, const Item& i_user, const ItemSet* ip_skip,
                                 const QString* ip_after, int i_limit, bool& o_more) {
    QList<UserMenuRoom> rooms;
    o_more = false;
    Type* flag = d.hasType(i_flag);
    // A negative limit has to stop here: -1 would make the size test below match an empty heap and
    // read its front.
    if (!flag || !d.hasType("room") || i_limit < 0)
        return rooms;
    const ItemSet flagged = flag->globalItem().items("room");
    // A max-heap by name of the smallest names seen so far.
    std::vector<std::pair<QString, Item>> kept;
    // One place more than the limit, so that a surplus room shows there are more without a second
    // pass.
    kept.reserve(static_cast<std::size_t>(i_limit) + 1);
    const auto byName = [](const std::pair<QString, Item>& a, const std::pair<QString, Item>& b) {
        return a.first < b.first;
    };
    for (const Item& room : flagged) {
        if (ip_skip && ip_skip->hasItem(room))
            continue;
        QString name = room.asString();
        // Strictly after the cursor, so the last name of the previous page is not listed twice.
        if (ip_after && !(*ip_after < name))
            continue;
        if (static_cast<int>(kept.size()) == i_limit + 1) {
            // The heap is full and its front is the largest name kept, so a name not below it
            // cannot be on this page. With a limit of 2 and the names d, a, c, b, the heap fills
            // with d, a, c; then b replaces d, c is dropped as the surplus, and a, b are returned
            // with o_more set.
            if (!(name < kept.front().first))
                continue;
            std::pop_heap(kept.begin(), kept.end(), byName);
            kept.back() = {std::move(name), room};
        } else {
            kept.emplace_back(std::move(name), room);
        }
        std::push_heap(kept.begin(), kept.end(), byName);
    }
    std::sort_heap(kept.begin(), kept.end(), byName);
    if (static_cast<int>(kept.size()) > i_limit) {
        o_more = true;
        // The names are in ascending order by now, so the surplus is the last; it lies after the
        // cursor and is found again for the next page.
        kept.pop_back();
    }
    for (const auto& entry : kept)
        rooms << readRoom(entry.second, entry.first, i_user);
    return rooms;
}

bool anyRoomFlagged(const char* i_flag, const ItemSet* ip_skip) {
    Type* flag = d.hasType(i_flag);
    if (!flag || !d.hasType("room"))
        return false;
    const Item flagItem = flag->globalItem();
    if (!ip_skip)
        return flagItem.isConnected("room");
    for (const Item& room : flagItem.items("room"))
        if (!ip_skip->hasItem(room))
            return true;
    return false;
}

// A type the store does not have counts as not joined.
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
    const UserMenuRoomPage rooms = ReadUserMenuRooms(i_user, UserMenuRoomCursor(), kUserMenuRoomsShown);
    state.ownedRooms = rooms.owned;
    state.operatedRooms = rooms.operated;
    state.moreRooms = rooms.more;
    state.nextRooms = rooms.next;
    return state;
}

// Fills the page with owned rooms first and gives the places left to operated ones. With a limit
// of 50 and 60 owned rooms, the first page has 50 and a cursor after the 50th name; the second has
// the other 10 and up to 40 operated rooms. A name marks the place, not a count, so the next page
// still starts right after it when rooms were added or removed in between.
UserMenuRoomPage ReadUserMenuRooms(Item i_user, const UserMenuRoomCursor& i_from, int i_limit) {
    UserMenuRoomPage page;
    // Holds all the owned rooms, not just those on this page, so an operated room that is also
    // owned is skipped whichever page it would fall on.
    ItemSet owned;
    if (Type* flag = d.hasType("is_owner"))
        owned = flag->globalItem().items("room");
    const QString* after = i_from.hasAfter ? &i_from.after : nullptr;
    bool more = false;
    if (!i_from.operated) {
        page.owned = roomsFlagged("is_owner", i_user, nullptr, after, i_limit, more);
        if (more) {
            page.more = true;
            page.next.hasAfter = true;
            // The limit has to be at least 1 for last() to be valid here; more is then set only
            // with a full list.
            page.next.after = page.owned.last().name;
            return page;
        }
        // The cursor's name belonged to the owned rooms; kept, it would hide operated rooms with
        // earlier names.
        after = nullptr;
    }
    const int left = i_limit - page.owned.size();
    if (left <= 0) {
        // The page is full of owned rooms: operated ones follow on the next.
        page.more = anyRoomFlagged("is_operator", &owned);
        // No name is set, so after exactly 50 owned rooms, for example, the next page starts at
        // the first operated one.
        page.next.operated = true;
        return page;
    }
    page.operated = roomsFlagged("is_operator", i_user, &owned, after, left, more);
    if (more) {
        page.more = true;
        page.next.operated = true;
        page.next.hasAfter = true;
        page.next.after = page.operated.last().name;
    }
    return page;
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
    if (!i_state.ownedRooms.isEmpty() || !i_state.operatedRooms.isEmpty() || i_state.moreRooms) {
        UserMenuEntry rooms;
        rooms.kind = UserMenuEntry::Submenu;
        rooms.text = QCoreApplication::translate("UserMenuOptions", "Private Rooms");
        // The snapshot is put back into page form, so that the same function builds the first
        // submenu and the later "More…" pages.
        UserMenuRoomPage page;
        page.owned = i_state.ownedRooms;
        page.operated = i_state.operatedRooms;
        page.more = i_state.moreRooms;
        page.next = i_state.nextRooms;
        rooms.children = UserMenuRoomEntries(page);
        entries << separator() << rooms;
    }
    if (i_state.userLogging)
        entries << separator()
                << action(QT_TRANSLATE_NOOP("UserMenuOptions", "See User Log"), "", UserMenuSlot::UserLog,
                          i_user);
    return entries;
}

QList<UserMenuEntry> UserMenuRoomEntries(const UserMenuRoomPage& i_page) {
    QList<UserMenuEntry> entries;
    for (const UserMenuRoom& room : i_page.owned) {
        UserMenuEntry owned = roomMenu(room);
        owned.icon = ":/icons/chat_icon";
        owned.emphasized = true;
        // Two separate tests, not an if and else: a room where the user is neither member nor
        // operator gets neither entry.
        if (room.member && !room.operator_)
            owned.children << separator()
                           << action(QT_TRANSLATE_NOOP("UserMenuOptions", "Make User Operator"), "",
                                     UserMenuSlot::AddUserOperatorship, room.name);
        if (room.operator_)
            owned.children << separator()
                           << action(QT_TRANSLATE_NOOP("UserMenuOptions", "Remove User's Operator Status"),
                                     "", UserMenuSlot::RemoveUserOperatorship, room.name);
        entries << owned;
    }
    // Rooms that are operated but not owned offer the membership entry alone; operator changes are
    // kept to owned rooms.
    for (const UserMenuRoom& room : i_page.operated)
        entries << roomMenu(room);
    if (i_page.more) {
        UserMenuEntry more;
        more.kind = UserMenuEntry::Submenu;
        more.text = QCoreApplication::translate("UserMenuOptions", "More…");
        more.morePrivateRooms = true;
        more.roomCursor = i_page.next;
        entries << separator() << more;
    }
    return entries;
}
