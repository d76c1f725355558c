/*
 * Keeps four lists of users in step with the store d, and opens a tab for each user whose
 * information is asked for. After init has set the services, OnDataLoaded fills the lists from the
 * store in bulk and then subscribes, so that later changes arrive one user at a time. Each row is
 * recorded twice, as a store item joined to its user and as a pointer in m_liveRows; handlers find
 * rows through the store and use them only while the pointer is still in that set. Information
 * forms follow the same pattern with m_liveInfoForms.
 */
#include "views/users/UserListForm.h"

#include "peer/PeerMessenger.h"
#include "peer/UserInfoReplyEncoder.h"
#include "store/Clock.h"
#include "store/Data.h"
#include "store/DataSaver.h"
#include "store/EventHandler.h"
#include "store/ItemSet.h"
#include "store/Log.h"
#include "store/MemStream.h"
#include "store/PathNode.h"
#include "store/PathSubscription.h"
#include "store/Type.h"
#include "store/TypeDeclarations.h"
#include "ui_UserListForm.h"
#include "views/chat/ChatsForm.h"
#include "views/chat/MessageUsersDialog.h"
#include "views/users/AddUserDialog.h"
#include "views/users/NamedUserRow.h"
#include "views/users/OwnUserInfo.h"
#include "views/users/UserGroupConfigDialog.h"
#include "views/users/UserInfoForm.h"
#include "views/users/UserListItemWidget.h"
#include "views/users/UserMenuOptions.h"
#include "widgets/FocusHelpers.h"
#include "widgets/PlainText.h"
#include "widgets/SizeManager.h"

#include <QIcon>
#include <QMenu>
#include <QTabWidget>

// Set by the constructor and cleared by the destructor, but only if it still points at the form
// being destroyed.
UserListForm* userListForm = nullptr;

namespace {

// Store types that join a user to its row, one type for each list, so a user can have a row in
// several lists at once.
const char kUserNode[] = "user_list_node";
const char kUnsharedNode[] = "unshared_list_node";
const char kIgnoredNode[] = "ignored_list_node";
const char kAlertNode[] = "online_alert_list_node";

// Column 0 holds the user name in every list. The note is column 4 in the user list but column 1
// in the unshared and ignored lists, which have two columns.
constexpr int kFilesColumn = 1;
constexpr int kSpeedColumn = 2;
constexpr int kGroupsColumn = 3;
constexpr int kUserNoteColumn = 4;
constexpr int kOtherNoteColumn = 1;

// One icon of each kind for every row: a list of thousands holds shared pixmaps.
const QIcon& OnlineIcon() {
    // A function static is made at first use, not at program start, when there is no application
    // object yet.
    static const QIcon icon(":/icons/online_icon");
    return icon;
}
const QIcon& OfflineIcon() {
    static const QIcon icon(":/icons/offline_icon");
    return icon;
}
const QIcon& NoteIcon() {
    static const QIcon icon(":/icons/note_icon");
    return icon;
}

// The type may be missing in a store built without the service that declares it.
ItemSet UsersJoinedTo(const char* i_type) {
    // A missing type gives an empty set, so callers can loop over the result without a check of
    // their own.
    ItemSet users;
    if (Type* type = d.hasType(i_type))
        for (const Item& flag : type->items())
            for (const Item& user : flag.items("user"))
                users.insert(user);
    return users;
}

// An empty text is what callers take to mean that there is no note, and it is also the result when
// the type is not declared.
QString NoteOf(const Item& i_user) {
    return d.hasType("user_note") ? i_user.hasItem("user_note").asString() : QString();
}

// An empty QIcon takes away an icon set earlier, so the same call both sets and clears a cell.
void SetNoteCell(QTreeWidgetItem* ip_row, int i_column, const QString& i_text, bool i_note) {
    ip_row->setText(i_column, i_text);
    ip_row->setIcon(i_column, i_note ? NoteIcon() : QIcon());
}

} // namespace

UserListForm::UserListForm(QWidget* ip_parent) : QWidget(ip_parent), mp_ui(new Ui::UserListForm) {
    mp_ui->setupUi(this);
    userListForm = this;
    // The labels and widths follow the order of the column constants above; moving a column means
    // changing all three.
    mp_ui->userList->setColumnCount(5);
    mp_ui->userList->setHeaderLabels({tr("User"), tr("Files"), tr("K/s"), tr("Groups"), tr("Note")});
    const int widths[] = {200, 80, 60, 300, 300};
    for (int column = 0; column < 5; ++column)
        mp_ui->userList->setColumnWidth(column, widths[column]);
    for (QTreeWidget* list : {mp_ui->unsharedList, mp_ui->ignoredList}) {
        list->setColumnCount(2);
        list->setHeaderLabels({tr("User"), tr("Note")});
        list->setColumnWidth(0, 200);
    }
    mp_ui->onlineAlertList->setColumnCount(1);
    mp_ui->onlineAlertList->setHeaderLabels({tr("User")});
    mp_ui->onlineAlertList->setColumnWidth(0, 200);
    for (QTreeWidget* list :
         {mp_ui->userList, mp_ui->unsharedList, mp_ui->ignoredList, mp_ui->onlineAlertList})
        RegisterWidgetForTabFocus(list, 1);
    mp_ui->horizontalLayout_3->setContentsMargins(0, 0, 0, 0);
    // The online alert list is left out: a double click there opens no chat.
    for (QTreeWidget* list : {mp_ui->userList, mp_ui->unsharedList, mp_ui->ignoredList})
        connect(list, &QTreeWidget::itemDoubleClicked, this, &UserListForm::OnUserItemDoubleClicked);
    connect(mp_ui->userInfoTabs, &QTabWidget::tabCloseRequested, this,
            &UserListForm::OnUserInfoTabCloseRequested);
    connect(mp_ui->userList, &QWidget::customContextMenuRequested, this,
            &UserListForm::OnUserListContextMenuRequested);
    connect(mp_ui->unsharedList, &QWidget::customContextMenuRequested, this,
            &UserListForm::OnUnsharedListContextMenuRequested);
    connect(mp_ui->ignoredList, &QWidget::customContextMenuRequested, this,
            &UserListForm::OnIgnoredListContextMenuRequested);
    connect(mp_ui->onlineAlertList, &QWidget::customContextMenuRequested, this,
            &UserListForm::OnOnlineAlertListContextMenuRequested);
}

// The check comes before the reply is built, so a refused request costs no more than a log entry.
void UserListForm::OnUserInfoRequested(QString i_user) {
    // A reply may carry megabytes of picture: a user asking in a loop is answered now and then.
    if (!m_infoAnswers.mayAnswer(i_user, Clock::NowMs())) {
        Log("Users", 2,
            QString("Not answering a user info request from %1: asked again too soon").arg(i_user),
            d["user"]->item(Value(i_user)));
        return;
    }
    MemStream message;
    EncodeUserInfoReply(OwnUserInfo(mp_uploads, i_user), message);
    mp_messenger->SendMessage(i_user, message);
}

// Gives the user's open form, asking again, or makes a new one with its own tab. The store joins
// at most one form to a user, and that record is how the open form is found.
UserInfoForm* UserListForm::GetUserInfoForm(QString i_user) {
    Item user = d["user"]->item(Value(i_user));
    Item recorded = user.hasItem("user_info_form");
    if (recorded.isNotNull()) {
        QObject* form = recorded.asPtr<QObject>();
        // The store keeps a bare pointer, which may outlive its form. It is compared with the live
        // set before it is used; a record whose form is gone is removed and a new form made. The
        // cast holds because only forms made below enter the set.
        if (m_liveInfoForms.contains(form)) {
            // Asked for again: the user may have changed it since.
            auto* open = static_cast<UserInfoForm*>(form);
            open->ask();
            return open;
        }
        recorded.remove();
    }
    UserInfoForm* form = new UserInfoForm(mp_messenger, mp_events, this);
    m_liveInfoForms.insert(form);
    // Covers forms deleted in other ways than by closing their tab. When destroyed is emitted the
    // UserInfoForm part is already gone, so the pointer serves only as a key and is never used to
    // reach the form.
    connect(form, &QObject::destroyed, this, [this](QObject* ip_form) {
        m_liveInfoForms.remove(ip_form);
        if (Type* type = d.hasType("user_info_form"))
            type->hasItem(Value(ip_form)).remove();
    });
    form->init(i_user);
    mp_ui->userInfoTabs->addTab(form, QIcon(":/icons/info_icon"), PlainLabel(i_user));
    user += d["user_info_form"]->newItem(Value(static_cast<QObject*>(form)));
    return form;
}

QTabWidget* UserListForm::userInfoTabs() const {
    return mp_ui->userInfoTabs;
}

// The record goes at once but the form itself later, from the event loop. If the same user is
// asked for in between, GetUserInfoForm finds no record and makes a new form instead of returning
// the one about to be deleted.
void UserListForm::OnUserInfoTabCloseRequested(int i_index) {
    UserInfoForm* form = qobject_cast<UserInfoForm*>(mp_ui->userInfoTabs->widget(i_index));
    // Tabs that hold some other widget are not closed here.
    if (!form)
        return;
    // Taking a page out of a QTabWidget does not delete it, hence the deleteLater below.
    mp_ui->userInfoTabs->removeTab(i_index);
    m_liveInfoForms.remove(form);
    d["user_info_form"]->hasItem(Value(static_cast<QObject*>(form))).remove();
    form->deleteLater();
}

void UserListForm::OnUserListContextMenuRequested(QPoint i_point) {
    showUserMenu(mp_ui->userList, i_point);
}

void UserListForm::OnUnsharedListContextMenuRequested(QPoint i_point) {
    showUserMenu(mp_ui->unsharedList, i_point);
}

void UserListForm::OnIgnoredListContextMenuRequested(QPoint i_point) {
    showUserMenu(mp_ui->ignoredList, i_point);
}

void UserListForm::OnOnlineAlertListContextMenuRequested(QPoint i_point) {
    showUserMenu(mp_ui->onlineAlertList, i_point);
}

// The point is in viewport coordinates, both for itemAt and for placing the menu; mapping it from
// the list itself would shift the menu by the height of the header. The name is read before exec,
// whose event loop may let a store change delete the row while the menu is open.
void UserListForm::showUserMenu(QTreeWidget* ip_list, QPoint i_point) {
    QTreeWidgetItem* row = ip_list->itemAt(i_point);
    if (!row)
        return;
    QMenu menu;
    UserMenuOptions options(&menu, row->text(0), nullptr);
    menu.exec(ip_list->viewport()->mapToGlobal(i_point));
}

// The search for child forms is recursive, so it also finds those that addTab has moved below the
// tab widget.
UserListForm::~UserListForm() {
    // While the registry of forms still lives, which their removal updates.
    qDeleteAll(findChildren<UserInfoForm*>());
    removeDataHandlers();
    if (userListForm == this)
        userListForm = nullptr;
}

QTreeWidget* UserListForm::userList() const {
    return mp_ui->userList;
}
QTreeWidget* UserListForm::unsharedList() const {
    return mp_ui->unsharedList;
}
QTreeWidget* UserListForm::ignoredList() const {
    return mp_ui->ignoredList;
}
QTreeWidget* UserListForm::onlineAlertList() const {
    return mp_ui->onlineAlertList;
}

// Must run before the saver reports its data as loaded, since that signal starts OnDataLoaded and
// the saved alert type has to be declared by then. Services are optional here: without a server,
// for example, the lists still fill but nobody is tracked.
void UserListForm::init(const UserListServices& i_services) {
    mp_server = i_services.server;
    mp_messenger = i_services.messenger;
    mp_chats = i_services.chats;
    mp_uploads = i_services.uploads;
    mp_actions = i_services.actions;
    mp_events = i_services.events;
    mp_sizes = i_services.sizes;
    DeclareType("user_online_alert", 2, true);
    DeclareRelation("user_online_alert", "user", One, Many);
    if (i_services.saver) {
        i_services.saver->addSavedType("user_online_alert");
        i_services.saver->addSavedByConnectionType("user", "user_online_alert");
        connect(i_services.saver, &DataSaver::dataLoaded, this, &UserListForm::OnDataLoaded);
    }
    if (mp_server)
        connect(mp_server, &Server::Connected, this, &UserListForm::OnConnected);
}

// Subscribes to a type for listed users only, in one of two shapes. With JoinedSilent the type
// hangs below "in_user_list", as "user_list_group" does, which belongs to the list entry.
// Otherwise it hangs directly below the user, beside "in_user_list", as "shared_file_count" does.
void UserListForm::subscribeBelowList(const char* i_type, int i_listRelation, int i_relation,
                                      void (UserListForm::*i_method)(Item)) {
    PathNode* root = new PathNode(&d, "user");
    PathNode* listed = new PathNode(root, "in_user_list", static_cast<PathNodeRelation>(i_listRelation));
    if (i_listRelation == JoinedSilent)
        new PathNode(listed, i_type, static_cast<PathNodeRelation>(i_relation));
    else
        new PathNode(root, i_type, static_cast<PathNodeRelation>(i_relation));
    SubscribeToPath(root, this, i_method);
}

void UserListForm::OnDataLoaded() {
    // Declared before any row is made, because recordRow joins each new row to its user through
    // these types. One to One means one row for a user in each list.
    for (const char* node : {kUserNode, kUnsharedNode, kIgnoredNode, kAlertNode}) {
        DeclareType(node, 0, true);
        DeclareRelation(node, "user", One, One);
    }

    // The user list, all offline: "is_online" is not saved and the login comes later.
    QList<QTreeWidgetItem*> rows;
    // Rows are gathered first and added in one call, then sorted once, instead of touching the
    // view for each user.
    for (const Item& user : UsersJoinedTo("in_user_list")) {
        UserListItemWidget* row = newUserRow(user);
        rows << row;
        if (mp_server)
            mp_server->TrackUser(user.asString());
        // Works although the row is not in the tree yet: newUserRow has recorded it, and
        // showGroups finds it through the store.
        showGroups(user);
        const QString note = NoteOf(user);
        if (!note.isEmpty())
            SetNoteCell(row, kUserNoteColumn, FirstLineOf(note), true);
    }
    mp_ui->userList->addTopLevelItems(rows);
    sortUserList();

    // The two lists differ only in the type that fills them and the type that records their rows.
    for (const auto& list : {std::make_pair("unshared", mp_ui->unsharedList),
                             std::make_pair("is_ignored", mp_ui->ignoredList)}) {
        const char* node = list.second == mp_ui->unsharedList ? kUnsharedNode : kIgnoredNode;
        rows.clear();
        // No list is passed, so newNotedRow leaves adding the row to the bulk call below.
        for (const Item& user : UsersJoinedTo(list.first))
            rows << newNotedRow(user, nullptr, node);
        list.second->addTopLevelItems(rows);
        // A to Z by name; the header's own default would start Z to A.
        list.second->sortByColumn(0, Qt::AscendingOrder);
        // Sorting stays on, which also puts rows added later in place; OnUserUnshared and
        // OnUserIgnored therefore schedule no sort, unlike the handlers of the user and alert
        // lists.
        list.second->setSortingEnabled(true);
    }

    rows.clear();
    for (const Item& user : UsersJoinedTo("user_online_alert"))
        rows << newAlertRow(user);
    mp_ui->onlineAlertList->addTopLevelItems(rows);
    sortAlertList();

    // Subscribed after the rows are built, so these handlers deal with changes and find the
    // existing rows already recorded.
    SubscribeToEdge("user", "is_online", ConnectEvent, this, &UserListForm::OnUserOnline);
    SubscribeToEdge("user", "is_online", DisconnectEvent, this, &UserListForm::OnUserOffline);
    SubscribeToEdge("user", "in_user_list", ConnectEvent, this, &UserListForm::OnUserAddedToList);
    SubscribeToEdge("user", "in_user_list", DisconnectEvent, this, &UserListForm::OnUserRemovedFromList);
    // This type and "user_note" may be undeclared, so their subscriptions are made only when they
    // exist.
    if (d.hasType("unshared")) {
        SubscribeToEdge("user", "unshared", ConnectEvent, this, &UserListForm::OnUserUnshared);
        SubscribeToEdge("user", "unshared", DisconnectEvent, this, &UserListForm::OnUserReshared);
    }
    SubscribeToEdge("user", "is_ignored", ConnectEvent, this, &UserListForm::OnUserIgnored);
    SubscribeToEdge("user", "is_ignored", DisconnectEvent, this, &UserListForm::OnUserUnignored);
    if (d.hasType("user_note")) {
        SubscribeToEdge("user", "user_note", ConnectEvent, this, &UserListForm::OnUserNoteChanged);
        SubscribeToEdge("user", "user_note", DisconnectEvent, this, &UserListForm::OnUserNoteRemoved);
    }
    SubscribeToEdge("user", "user_online_alert", ConnectEvent, this, &UserListForm::OnUserOnlineAlertAdded);
    SubscribeToEdge("user", "user_online_alert", DisconnectEvent, this,
                    &UserListForm::OnUserOnlineAlertRemoved);

    // The second argument of each action is the key that OnActionBarTriggered compares, so the two
    // places must change together.
    if (mp_actions) {
        mp_actions->addSetAction("user_list", "manual_add_user", tr("Add User"), ":/icons/add_user_icon",
                                 false);
        mp_actions->addSetAction("user_list", "configure_user_groups", tr("Configure User Groups"),
                                 ":/icons/users_icon", false);
        mp_actions->addSetAction("user_list", "message_users", tr("Message Users"), ":/icons/chat_icon",
                                 false);
        mp_actions->registerWidget(mp_ui->userListTab, "user_list");
        connect(mp_actions, &ActionSetToolBar::actionTriggered, this, &UserListForm::OnActionBarTriggered);
    }

    subscribeBelowList("user_list_group", JoinedSilent, ConnectEvent, &UserListForm::OnUserGroupAdded);
    subscribeBelowList("user_list_group", JoinedSilent, DisconnectEvent, &UserListForm::OnUserGroupRemoved);

    if (mp_sizes)
        mp_sizes->RegisterTreeWidget("user_list", mp_ui->userList);

    // The user-information tabs themselves come with the user-information views.
    DeclareType("user_info_form", 0, true);
    // GetUserInfoForm records its forms under this type, so it has to be declared before the first
    // one is opened.
    DeclareRelation("user_info_form", "user", One, One);
    // OnUserInfoRequested uses the messenger without checking it, which holds because the slot is
    // connected only when there is one.
    if (mp_messenger)
        connect(mp_messenger, &PeerMessenger::UserInfoRequested, this, &UserListForm::OnUserInfoRequested);

    // A user can have an alert without being in the user list, and the loop at the top tracks
    // listed users only.
    if (mp_server)
        for (const Item& user : UsersJoinedTo("user_online_alert"))
            mp_server->TrackUser(user.asString());

    subscribeBelowList("shared_file_count", Joined, Joined, &UserListForm::OnUserSharedFileCount);
    subscribeBelowList("average_download_speed", Joined, Joined, &UserListForm::OnUserAverageSpeed);
}

// Gives null for a null user, for a list whose type is not declared yet, for a user without a row
// there, and for a recorded pointer that is no longer live. Callers need only test the result.
QTreeWidgetItem* UserListForm::rowOf(const Item& i_user, const char* i_nodeType) const {
    if (i_user.isNull() || !d.hasType(i_nodeType))
        return nullptr;
    QTreeWidgetItem* row = i_user.hasItem(i_nodeType).asPtr<QTreeWidgetItem>();
    return row && m_liveRows.contains(row) ? row : nullptr;
}

// The cast holds because newUserRow is the only place that records rows under kUserNode.
UserListItemWidget* UserListForm::userRowOf(const Item& i_user) const {
    return static_cast<UserListItemWidget*>(rowOf(i_user, kUserNode));
}

// Writes both halves that rowOf checks; a row missing from either one would not be found again.
void UserListForm::recordRow(const Item& i_user, const char* i_nodeType, QTreeWidgetItem* ip_row) {
    m_liveRows.insert(ip_row);
    Item user = i_user;
    user += d[i_nodeType]->item(Value(ip_row));
}

// The row is deleted only if it was still in the live set, so a stale pointer in the store is
// never deleted a second time. The store item is removed in both cases. Deleting a QTreeWidgetItem
// also takes it out of its tree.
void UserListForm::removeRow(const Item& i_user, const char* i_nodeType) {
    if (!d.hasType(i_nodeType))
        return;
    Item node = i_user.hasItem(i_nodeType);
    if (node.isNull())
        return;
    QTreeWidgetItem* row = node.asPtr<QTreeWidgetItem>();
    if (m_liveRows.remove(row))
        delete row;
    node.remove();
}

// The row starts offline and outside any tree; the caller adds it and applies the online state.
UserListItemWidget* UserListForm::newUserRow(const Item& i_user) {
    UserListItemWidget* row = new UserListItemWidget(nullptr, i_user.asString());
    row->setIcon(0, OfflineIcon());
    recordRow(i_user, kUserNode, row);
    return row;
}

// The row is recorded whether or not a list is given; with a null list the caller must add it to
// one. The note is shown whole here, while the user list shows only its first line.
QTreeWidgetItem* UserListForm::newNotedRow(const Item& i_user, QTreeWidget* ip_list, const char* i_nodeType) {
    QTreeWidgetItem* row = new NamedUserRow(i_user.asString());
    const QString note = NoteOf(i_user);
    if (!note.isEmpty())
        SetNoteCell(row, kOtherNoteColumn, note, true);
    recordRow(i_user, i_nodeType, row);
    if (ip_list)
        ip_list->addTopLevelItem(row);
    return row;
}

QTreeWidgetItem* UserListForm::newAlertRow(const Item& i_user) {
    QTreeWidgetItem* row = new QTreeWidgetItem;
    row->setText(0, i_user.asString());
    row->setIcon(0, OfflineIcon());
    recordRow(i_user, kAlertNode, row);
    return row;
}

void UserListForm::setUserRowOnline(UserListItemWidget* ip_row, bool i_online) {
    ip_row->setOnline(i_online);
    ip_row->setIcon(0, i_online ? OnlineIcon() : OfflineIcon());
    scheduleUserListSort();
}

void UserListForm::UpdateUserGroupsDisplay(QString i_user) {
    showGroups(d["user"]->item(Value(i_user)));
}

// Rebuilds the whole cell from the store, so a group added and a group removed need no separate
// handling. A user without a row in the user list is skipped.
void UserListForm::showGroups(const Item& i_user) {
    QTreeWidgetItem* row = userRowOf(i_user);
    if (!row)
        return;
    QStringList groups;
    for (const Item& group : i_user.hasItem("in_user_list").items("user_list_group"))
        groups << group.asString();
    row->setText(kGroupsColumn, GroupsText(groups));
}

// Merges many requests into one sort. If 500 users come online before the event loop gets back to
// this object, the first call queues sortUserList and the other 499 return at once.
void UserListForm::scheduleUserListSort() {
    if (m_userSortPending)
        return;
    m_userSortPending = true;
    QMetaObject::invokeMethod(this, &UserListForm::sortUserList, Qt::QueuedConnection);
}

void UserListForm::scheduleAlertListSort() {
    if (m_alertSortPending)
        return;
    m_alertSortPending = true;
    QMetaObject::invokeMethod(this, &UserListForm::sortAlertList, Qt::QueuedConnection);
}

void UserListForm::sortUserList() {
    // Cleared as the sort begins, so that the next change can queue another one.
    m_userSortPending = false;
    // Counts sorts that ran, not those asked for, so merged requests add one.
    ++m_userListSorts;
    mp_ui->userList->sortItems(0, Qt::AscendingOrder);
}

void UserListForm::sortAlertList() {
    m_alertSortPending = false;
    mp_ui->onlineAlertList->sortItems(0, Qt::AscendingOrder);
}

void UserListForm::raiseOnlineAlert(const Item& i_user) {
    if (!mp_events)
        return;
    const QString name = i_user.asString();
    mp_events->AddEvent(name + " online", ":/icons/online_icon", mp_ui->onlineAlertList, name + " is online",
                        "user_online", true);
}

// The row in the user list and the row in the alert list are looked up separately, since a user
// may have either, both or neither.
void UserListForm::OnUserOnline(Item i_user) {
    if (UserListItemWidget* row = userRowOf(i_user))
        setUserRowOnline(row, true);
    if (i_user.isConnected("user_online_alert"))
        raiseOnlineAlert(i_user);
    if (QTreeWidgetItem* row = rowOf(i_user, kAlertNode))
        row->setIcon(0, OnlineIcon());
}

void UserListForm::OnUserOffline(Item i_user) {
    if (UserListItemWidget* row = userRowOf(i_user))
        setUserRowOnline(row, false);
    if (QTreeWidgetItem* row = rowOf(i_user, kAlertNode))
        row->setIcon(0, OfflineIcon());
}

// A user who already has a row is left alone, so a repeated event cannot add a second one.
void UserListForm::OnUserAddedToList(Item i_user) {
    if (userRowOf(i_user))
        return;
    UserListItemWidget* row = newUserRow(i_user);
    mp_ui->userList->addTopLevelItem(row);
    // The new row shows offline, and no online event will come for a user who is online already,
    // so the state is applied here.
    if (i_user.isConnected("is_online"))
        OnUserOnline(i_user);
    if (mp_server)
        mp_server->TrackUser(i_user.asString());
    showGroups(i_user);
    const QString note = NoteOf(i_user);
    if (!note.isEmpty())
        SetNoteCell(row, kUserNoteColumn, FirstLineOf(note), true);
    scheduleUserListSort();
    // Shows figures the store already holds; the request below asks the server for current ones,
    // which reach the row through the subscriptions.
    OnUserSharedFileCount(i_user);
    OnUserAverageSpeed(i_user);
    if (mp_server)
        mp_server->GetUserStats(i_user.asString());
}

void UserListForm::OnUserRemovedFromList(Item i_user) {
    removeRow(i_user, kUserNode);
}

// Sets up the row only if there is none yet, as a second one would replace the record of the
// first.
void UserListForm::OnUserUnshared(Item i_user) {
    if (!rowOf(i_user, kUnsharedNode))
        newNotedRow(i_user, mp_ui->unsharedList, kUnsharedNode);
}

void UserListForm::OnUserReshared(Item i_user) {
    removeRow(i_user, kUnsharedNode);
}

void UserListForm::OnUserIgnored(Item i_user) {
    if (!rowOf(i_user, kIgnoredNode))
        newNotedRow(i_user, mp_ui->ignoredList, kIgnoredNode);
}

void UserListForm::OnUserUnignored(Item i_user) {
    removeRow(i_user, kIgnoredNode);
}

// The same note goes into each row the user has: its first line in the user list, the full text in
// the other two.
void UserListForm::OnUserNoteChanged(Item i_user) {
    const QString note = NoteOf(i_user);
    if (QTreeWidgetItem* row = userRowOf(i_user))
        SetNoteCell(row, kUserNoteColumn, FirstLineOf(note), true);
    for (const char* node : {kUnsharedNode, kIgnoredNode})
        if (QTreeWidgetItem* row = rowOf(i_user, node))
            SetNoteCell(row, kOtherNoteColumn, note, true);
}

// Clears text and icon without asking the store for the note, so it does not matter whether the
// note can still be read at this point.
void UserListForm::OnUserNoteRemoved(Item i_user) {
    if (QTreeWidgetItem* row = userRowOf(i_user))
        SetNoteCell(row, kUserNoteColumn, QString(), false);
    for (const char* node : {kUnsharedNode, kIgnoredNode})
        if (QTreeWidgetItem* row = rowOf(i_user, node))
            SetNoteCell(row, kOtherNoteColumn, QString(), false);
}

void UserListForm::OnUserOnlineAlertAdded(Item i_user) {
    if (rowOf(i_user, kAlertNode))
        return;
    QTreeWidgetItem* row = newAlertRow(i_user);
    mp_ui->onlineAlertList->addTopLevelItem(row);
    scheduleAlertListSort();
    // newAlertRow starts every row offline, so a user who is online already is corrected here
    // instead of at the next login.
    row->setIcon(0, i_user.isConnected("is_online") ? OnlineIcon() : OfflineIcon());
}

void UserListForm::OnUserOnlineAlertRemoved(Item i_user) {
    removeRow(i_user, kAlertNode);
}

void UserListForm::OnUserGroupAdded(Item i_user) {
    showGroups(i_user);
}

void UserListForm::OnUserGroupRemoved(Item i_user) {
    showGroups(i_user);
}

// Also called directly for a newly listed user, whose count may not be known yet; the cell then
// stays as it is.
void UserListForm::OnUserSharedFileCount(Item i_user) {
    QTreeWidgetItem* row = userRowOf(i_user);
    const Item count = i_user.hasItem("shared_file_count");
    if (row && count.isNotNull())
        row->setText(kFilesColumn, FilesText(count.asInt()));
}

void UserListForm::OnUserAverageSpeed(Item i_user) {
    QTreeWidgetItem* row = userRowOf(i_user);
    const Item speed = i_user.hasItem("average_download_speed");
    // SpeedText is given the text now in the cell as well as the new speed, so the cell must not
    // be cleared before this call.
    if (row && speed.isNotNull())
        row->setText(kSpeedColumn, SpeedText(speed.asInt64(), row->text(kSpeedColumn)));
}

// Asks again at each connection for everyone in the user list; users who only have an alert are
// not asked about.
void UserListForm::OnConnected() {
    if (!mp_server)
        return;
    for (const Item& user : UsersJoinedTo("in_user_list"))
        mp_server->GetUserStats(user.asString());
}

void UserListForm::OnActionBarTriggered(QWidget*, QString i_key) {
    if (i_key == "manual_add_user") {
        (new AddUserDialog(mp_server, this))->show();
    } else if (i_key == "configure_user_groups") {
        // One dialog at a time: an open one is brought forward, and a new one is made only when
        // there is none.
        if (userGroupConfigDialog) {
            // Behind other windows or minimized, focus alone would not bring it to the user.
            userGroupConfigDialog->show();
            // Only the minimized flag is taken out of the state, so a window that was maximized
            // before stays so.
            userGroupConfigDialog->setWindowState(userGroupConfigDialog->windowState() &
                                                  ~Qt::WindowMinimized);
            userGroupConfigDialog->raise();
            userGroupConfigDialog->activateWindow();
        } else
            (new UserGroupConfigDialog(this))->show();
    } else if (i_key == "message_users") {
        if (messageUsersDialog)
            messageUsersDialog->show();
        else
            (new MessageUsersDialog(mp_server, this))->show();
    }
}

// The clicked column is ignored: the name is read from column 0, so a double click on a note or a
// speed opens the chat too.
void UserListForm::OnUserItemDoubleClicked(QTreeWidgetItem* ip_item, int) {
    if (ip_item && mp_chats)
        mp_chats->OpenChatForm(ip_item->text(0));
}
