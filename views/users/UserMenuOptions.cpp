/*
 * Fills a user's menu and runs what is chosen from it. The constructor reads the user's state from
 * the store, and fill turns the resulting entries into actions and submenus connected to this
 * object's slots. The slots then change the store, open a dialog or call one of the shared
 * services. setServices has to run before a slot that uses a service, since the slots use those
 * pointers directly. The object has to live as long as its menu is in use, because its end also
 * ends the connections.
 */
#include "views/users/UserMenuOptions.h"

#include "server/Server.h"
#include "store/Data.h"
#include "store/GlobalSettings.h"
#include "store/Type.h"
#include "transfers/TransferQueueManager.h"
#include "views/chat/ChatsForm.h"
#include "views/diagnostics/ItemLogDialog.h"
#include "views/shares/SharesForm.h"
#include "views/users/GiftPrivilegesDialog.h"
#include "views/users/UserGroupsDialog.h"
#include "views/users/UserInfoForm.h"
#include "views/users/UserListForm.h"
#include "views/users/UserMenuEntries.h"
#include "views/users/UserNoteDialog.h"
#include "widgets/FocusHelpers.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

namespace {

// Shared by all the menus, so one setServices call serves them; the pointers are not owned here.
UserMenuServices g_services;

using Slot = void (UserMenuOptions::*)();

// Each enum value that an action entry uses needs a case here; None gives a null slot. There is no
// default label, so a compiler that checks enum switches can report a forgotten value.
Slot slotOf(UserMenuSlot i_slot) {
    switch (i_slot) {
    case UserMenuSlot::MessageUser:
        return &UserMenuOptions::OnMessageUser;
    case UserMenuSlot::SetUserGroups:
        return &UserMenuOptions::OnSetUserGroups;
    case UserMenuSlot::AddUser:
        return &UserMenuOptions::OnAddUser;
    case UserMenuSlot::RemoveUser:
        return &UserMenuOptions::OnRemoveUser;
    case UserMenuSlot::BrowseUser:
        return &UserMenuOptions::OnBrowseUser;
    case UserMenuSlot::UploadToUser:
        return &UserMenuOptions::OnUploadToUser;
    case UserMenuSlot::UserLog:
        return &UserMenuOptions::OnUserLog;
    case UserMenuSlot::UnshareFilesFromUser:
        return &UserMenuOptions::OnUnshareFilesFromUser;
    case UserMenuSlot::ReshareFilesWithUser:
        return &UserMenuOptions::OnReshareFilesWithUser;
    case UserMenuSlot::IgnoreUser:
        return &UserMenuOptions::OnIgnoreUser;
    case UserMenuSlot::UnignoreUser:
        return &UserMenuOptions::OnUnignoreUser;
    case UserMenuSlot::AddUserMembership:
        return &UserMenuOptions::OnAddUserMembership;
    case UserMenuSlot::RemoveUserMembership:
        return &UserMenuOptions::OnRemoveUserMembership;
    case UserMenuSlot::AddUserOperatorship:
        return &UserMenuOptions::OnAddUserOperatorship;
    case UserMenuSlot::RemoveUserOperatorship:
        return &UserMenuOptions::OnRemoveUserOperatorship;
    case UserMenuSlot::UserNote:
        return &UserMenuOptions::OnUserNote;
    case UserMenuSlot::GetUserInfo:
        return &UserMenuOptions::OnGetUserInfo;
    case UserMenuSlot::GiftPrivileges:
        return &UserMenuOptions::OnGiftPrivileges;
    case UserMenuSlot::AddRemoveOnlineAlert:
        return &UserMenuOptions::OnAddRemoveOnlineAlert;
    case UserMenuSlot::None:
        break;
    }
    return nullptr;
}

Item userItem(const QString& i_user) {
    return d["user"]->item(Value(i_user));
}

// Adds the entries in order and calls itself for submenus. What an action needs besides the user
// goes into its data, where a slot finds it through sender().
void fill(QMenu* ip_menu, const QList<UserMenuEntry>& i_entries, UserMenuOptions* ip_options) {
    for (const UserMenuEntry& entry : i_entries) {
        switch (entry.kind) {
        case UserMenuEntry::Separator:
            ip_menu->addSeparator();
            break;
        case UserMenuEntry::Submenu: {
            QMenu* sub = entry.icon.isEmpty() ? ip_menu->addMenu(entry.text)
                                              : ip_menu->addMenu(QIcon(entry.icon), entry.text);
            if (entry.emphasized) {
                QFont font = sub->menuAction()->font();
                font.setWeight(75);
                font.setUnderline(true);
                sub->menuAction()->setFont(font);
            }
            if (entry.morePrivateRooms) {
                // The next page is read when the submenu opens, once.
                const UserMenuRoomCursor cursor = entry.roomCursor;
                // ip_options is the context object, so the connection ends with it and the lambda
                // does not run on a deleted object.
                QObject::connect(sub, &QMenu::aboutToShow, ip_options, [sub, cursor, ip_options] {
                    // aboutToShow comes at each opening, and a submenu that has actions is already
                    // filled. With 120 owned rooms and no operated ones, the first submenu shows
                    // 50, its "More…" the next 50 and the one inside that the last 20.
                    if (!sub->actions().isEmpty())
                        return;
                    fill(sub,
                         UserMenuRoomEntries(
                             ReadUserMenuRooms(userItem(ip_options->user()), cursor, kUserMenuRoomsShown)),
                         ip_options);
                });
            }
            fill(sub, entry.children, ip_options);
            break;
        }
        case UserMenuEntry::Action: {
            QAction* action =
                entry.icon.isEmpty()
                    ? ip_menu->addAction(entry.text, ip_options, slotOf(entry.slot), QKeySequence())
                    : ip_menu->addAction(QIcon(entry.icon), entry.text, ip_options, slotOf(entry.slot),
                                         QKeySequence());
            if (!entry.data.isNull())
                action->setData(entry.data);
            break;
        }
        }
    }
}

// Gives an empty name when the slot was not called by an action, as sender() is then null.
QString roomOfSender(QObject* ip_sender) {
    QAction* action = qobject_cast<QAction*>(ip_sender);
    return action ? action->data().toString() : QString();
}

} // namespace

UserMenuOptions::UserMenuOptions(QMenu* menu, QString user, QObject* parent)
    : QObject(parent), m_user(std::move(user)) {
    if (!menu)
        return;
    // The menu is checked for actions before fill adds any, so the leading separator appears only
    // below entries the caller had put there.
    const UserMenuState state = ReadUserMenuState(userItem(m_user), !menu->actions().isEmpty());
    fill(menu, UserMenuEntries(state, m_user), this);
}

UserMenuOptions::~UserMenuOptions() = default;

void UserMenuOptions::setServices(const UserMenuServices& i_services) {
    g_services = i_services;
}

void UserMenuOptions::OnMessageUser() {
    g_services.chats->OpenChatForm(m_user);
}

void UserMenuOptions::OnSetUserGroups() {
    (new UserGroupsDialog(m_user, nullptr))->show();
}

void UserMenuOptions::OnAddUser() {
    userItem(m_user).newItem("in_user_list");
    if (IsGlobal("open_groups_on_user_add", Value("yes")))
        (new UserGroupsDialog(m_user, nullptr))->show();
}

void UserMenuOptions::OnRemoveUser() {
    userItem(m_user).disconnect("in_user_list");
}

void UserMenuOptions::OnBrowseUser() {
    g_services.shares->OpenShareBrowse(m_user);
}

void UserMenuOptions::OnUploadToUser() {
    g_services.shares->OpenUploadBrowse(m_user);
}

void UserMenuOptions::OnUserLog() {
    (new ItemLogDialog(userItem(m_user), nullptr))->show();
}

void UserMenuOptions::OnUnshareFilesFromUser() {
    g_services.transfers->unshareUser(m_user);
}

void UserMenuOptions::OnReshareFilesWithUser() {
    g_services.transfers->reshareUser(m_user);
}

void UserMenuOptions::OnIgnoreUser() {
    // Joining the user to the type's global item is what the menu's "is_ignored" test looks for
    // the next time it is built.
    userItem(m_user) += d["is_ignored"]->globalItem();
}

void UserMenuOptions::OnUnignoreUser() {
    userItem(m_user).disconnect("is_ignored");
}

// This slot and the three after it serve all private rooms; the room is the one stored in the
// clicked action.
void UserMenuOptions::OnAddUserMembership() {
    g_services.server->AddPrivateRoomMember(roomOfSender(sender()), m_user);
}

void UserMenuOptions::OnRemoveUserMembership() {
    g_services.server->RemovePrivateRoomMember(roomOfSender(sender()), m_user);
}

void UserMenuOptions::OnAddUserOperatorship() {
    g_services.server->AddPrivateRoomOperator(roomOfSender(sender()), m_user);
}

void UserMenuOptions::OnRemoveUserOperatorship() {
    g_services.server->RemovePrivateRoomOperator(roomOfSender(sender()), m_user);
}

void UserMenuOptions::OnUserNote() {
    UserNoteDialog::GetDialog(m_user)->show();
}

void UserMenuOptions::OnGetUserInfo() {
    FocusWidgetAndParents(g_services.userList->GetUserInfoForm(m_user));
}

void UserMenuOptions::OnGiftPrivileges() {
    (new GiftPrivilegesDialog(m_user, g_services.server, nullptr))->show();
}

void UserMenuOptions::OnAddRemoveOnlineAlert() {
    Item user = userItem(m_user);
    // The store is asked again at the click, so the choice follows the current state, not the one
    // read when the menu was built.
    if (user.isConnected("user_online_alert")) {
        user.disconnect("user_online_alert");
        return;
    }
    user += d["user_online_alert"]->globalItem();
    // Reached only when an alert is added; removing one has returned above, without a call to the
    // server.
    g_services.server->TrackUser(m_user);
}
