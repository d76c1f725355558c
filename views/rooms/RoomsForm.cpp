/*
 * Shows the store's rooms as a list with roles and user counts, keeps the tabs for rooms, chat
 * logs and walls, and turns clicks and toolbar actions into server requests or store changes.
 * Store events reach the handlers that init attaches; these make rows through ensureRow and only
 * note counts and role changes, which one queued flushRoomList then writes and sorts. Rows, logs
 * and walls are found again through store items that hold their addresses, so an address is
 * checked before it is used. Nothing is followed until init has run.
 */
#include "views/rooms/RoomsForm.h"

#include "platform/Dialogs.h"
#include "server/Server.h"
#include "store/Data.h"
#include "store/EventHandler.h"
#include "store/GlobalSettings.h"
#include "store/PathNode.h"
#include "store/Type.h"
#include "store/TypeDeclarations.h"
#include "ui_RoomsForm.h"
#include "views/chat/ChatLine.h"
#include "views/chat/ChatLogForm.h"
#include "views/chat/ChatLogPath.h"
#include "views/chat/QRoomListItemWidget.h"
#include "views/chat/RoomForm.h"
#include "views/rooms/CreateRoomDialog.h"
#include "views/rooms/RoomWallForm.h"
#include "widgets/ActionSetToolBar.h"
#include "widgets/FocusHelpers.h"
#include "widgets/PlainText.h"
#include "widgets/SizeManager.h"

#include <QHeaderView>
#include <QIcon>
#include <QMenu>
#include <QSignalBlocker>
#include <QTreeWidget>

namespace {

// Names both the toolbar action and the global setting that holds its state.
const char kEnablePrivateRoomAdd[] = "enable_private_room_add";

// The type is checked first, so asking for a flag whose type is not declared gives false.
bool Has(const Item& i_room, const char* i_type) {
    return d.hasType(i_type) && i_room.isConnected(i_type);
}

// Server text shows as written: "&" would otherwise make a mnemonic of the next letter.
QString TabText(const QString& i_room) {
    return PlainLabel(DisplayText(i_room));
}

// A room gets a row once something the user asked for names it: a room list (its count), a role,
// entering it, or its being kept for auto-join. A room some other message names makes no row.
bool Listed(const Item& i_room) {
    for (const char* type :
         {"user_count", "is_owner", "is_operator", "is_member", "in_room", "room_autojoin"})
        if (Has(i_room, type))
            return true;
    return false;
}

} // namespace

RoomsForm::RoomsForm(QWidget* ip_parent) : QWidget(ip_parent), mp_ui(new Ui::RoomsForm) {
    mp_ui->setupUi(this);
    // Extra width goes to the first pane; the second, the room list's 220 pixels by default, keeps
    // its size.
    mp_ui->roomSplitter->setStretchFactor(0, 1);
    mp_ui->roomSplitter->setStretchFactor(1, 0);
    mp_ui->roomList->setColumnWidth(0, 150);
    mp_ui->roomList->setColumnWidth(1, 30);
    connect(mp_ui->roomList, &QWidget::customContextMenuRequested, this,
            &RoomsForm::OnRoomListContextMenuRequested);
    connect(mp_ui->roomList, &QTreeWidget::itemDoubleClicked, this, &RoomsForm::OnRoomListItemDoubleClicked);
}

RoomsForm::~RoomsForm() {
    // Before the records below are removed, so that their removal calls no handler of a form being
    // torn down.
    removeDataHandlers();
    // The rows go with the list: their records go first, so that no address outlives its row.
    if (d.hasType("room_node"))
        for (QRoomListItemWidget* row : qAsConst(m_rows))
            d["room_node"]->hasItem(Value(row)).remove();
    m_rows.clear();
}

QTabWidget* RoomsForm::tabs() const {
    return mp_ui->roomsTabControl;
}

QTreeWidget* RoomsForm::roomList() const {
    return mp_ui->roomList;
}

void RoomsForm::init(const ChatServices& i_services) {
    m_services = i_services;
    mp_server = i_services.server;
    ActionSetToolBar* actions = i_services.actions;

    // Needed before the loop below, since ensureRow makes a "room_node" item for each row.
    DeclareType("room_node", 0, true);
    DeclareRelation("room", "room_node", One, One);

    // The handler covers rooms still to come, the loop those already in the store; a room met
    // twice keeps its one row, as ensureRow returns the row it has.
    d["room"]->itemAdded.addHandler(new EventHandler<RoomsForm, Item>(this, &RoomsForm::OnRoomAdded));
    for (const Item& room : g("room"))
        OnRoomAdded(room);

    // Watches the path from a room to one flag type and hands the room to the given method when
    // the path event fires.
    auto follow = [this](const char* i_flag, PathNodeRelation i_relation, void (RoomsForm::*i_method)(Item)) {
        PathNode* root = new PathNode(&d, "room");
        new PathNode(root, i_flag, i_relation);
        d.addPathEventHandler(root, new EventHandler<RoomsForm, Item>(this, i_method));
    };
    follow("user_count", Joined, &RoomsForm::OnRoomUserCountChanged);
    follow("is_owner", Joined, &RoomsForm::OnBecomingRoomOwner);
    follow("is_operator", Joined, &RoomsForm::OnBecomingRoomOperator);
    follow("is_member", Joined, &RoomsForm::OnBecomingRoomMember);
    // The loss of any of the three roles goes to one method, which reads from the store what is
    // left.
    follow("is_member", NotJoined, &RoomsForm::OnLosingRoomRole);
    follow("is_operator", NotJoined, &RoomsForm::OnLosingRoomRole);
    follow("is_owner", NotJoined, &RoomsForm::OnLosingRoomRole);
    // This also sets the header's sort indicator, which flushRoomList reads for the later sorts.
    mp_ui->roomList->sortItems(0, Qt::AscendingOrder);

    follow("in_room", ConnectEvent, &RoomsForm::OnEnteredRoom);

    if (actions) {
        actions->addSetAction("room_list", "create_room", tr("Create Room"), ":/icons/room_icon", false);
        actions->addSetAction("room_list", "refresh_room_list", tr("Refresh Room List"), ":/icons/room_icon",
                              false);
        actions->addSetAction("room_list", kEnablePrivateRoomAdd, tr("Accept Private Room Invitations"),
                              ":/icons/room_icon", false);
        actions->registerWidget(mp_ui->roomList, "room_list");
        // Ties the "room" key to column 0, where ensureRow writes the room's name; the room
        // actions ask for this key.
        actions->addWidgetColumnKey(mp_ui->roomList, "room", 0);
        actions->addSetAction("room", "toggle_room_autojoin", tr("Toggle Autojoin"), ":/icons/room_icon",
                              false);
        actions->addSetAction("room", "toggle_room_activity_alert", tr("Toggle Activity Alert"),
                              ":/icons/alert_icon", false);
        actions->addSetAction("room", "room_chat_log", tr("Chat Log"), ":/icons/note_icon", false);
        actions->addSetAction("room", "room_wall", tr("Room Wall"), ":/icons/wall_icon", false);
        actions->addSetAction("room", "give_up_membership", tr("Give Up Membership"), ":/icons/room_icon",
                              false);
        actions->addSetAction("room", "give_up_ownership", tr("Give Up Room"), ":/icons/room_icon", false);
    }

    // A form 1000 wide gives 780 and 220. With a size manager these are handed over at
    // registration, otherwise they are set directly.
    const QList<int> sizes{width() - 220, 220};
    if (i_services.sizes) {
        i_services.sizes->RegisterSplitter("room_list_splitter", mp_ui->roomSplitter, sizes);
        i_services.sizes->RegisterTreeWidget("room_list", mp_ui->roomList);
    } else {
        mp_ui->roomSplitter->setSizes(sizes);
    }

    if (mp_server) {
        connect(mp_server, &Server::PrivateRoomAddEnabled, this, &RoomsForm::OnPrivateRoomAddEnabled);
        connect(mp_server, &Server::Connected, this, &RoomsForm::OnConnected);
    }
    if (actions)
        connect(actions, &ActionSetToolBar::actionTriggered, this, &RoomsForm::OnToolBarActionTriggered);
    connect(mp_ui->roomsTabControl, &QTabWidget::tabCloseRequested, this, &RoomsForm::OnRoomTabClosed);

    // openWall and toggleFlag store items of these types, so both are declared by the time init
    // returns.
    DeclareType("room_wall_form", 0, true);
    DeclareRelation("room", "room_wall_form", One, One);
    DeclareType("room_activity_alert", 2, true);
    DeclareRelation("room", "room_activity_alert", Many, One);
}

// ---- The room list ----

QRoomListItemWidget* RoomsForm::rowOf(const Item& i_room) const {
    // The address is only compared with the known rows, never followed, so one left by a deleted
    // row gives null.
    QRoomListItemWidget* row = i_room.hasItem("room_node").asPtr<QRoomListItemWidget>();
    return row && m_rows.contains(row) ? row : nullptr;
}

// A room that is not listed yet gets its row later, when a count, a role or entering it brings one
// of the handlers below to ensureRow.
void RoomsForm::OnRoomAdded(Item i_room) {
    if (Listed(i_room))
        ensureRow(i_room);
}

QRoomListItemWidget* RoomsForm::ensureRow(Item i_room) {
    if (QRoomListItemWidget* row = rowOf(i_room))
        return row;
    // An item left by a row that is gone leads nowhere.
    if (i_room.isConnected("room_node"))
        i_room.hasItem("room_node").remove();
    auto* row = new QRoomListItemWidget(mp_ui->roomList);
    row->setText(0, i_room.asString());
    // Known to m_rows before the record is connected, because rowOf accepts only addresses found
    // there.
    m_rows.insert(row);
    i_room.connect(d["room_node"]->newItem(Value(row)));
    return row;
}

void RoomsForm::OnRoomUserCountChanged(Item i_room) {
    QRoomListItemWidget* row = ensureRow(i_room);
    // Pending counts are keyed by row, so 12 followed by 15 in one burst writes only 15. A count
    // of 0 leaves the cell blank.
    const Item count = i_room.hasItem("user_count");
    // Written with the burst: a cell write one by one makes the list look its row up each time.
    m_pendingCounts.insert(row, count.asInt() != 0 ? count.asString() : QString());
    scheduleFlush();
}

void RoomsForm::setRoleFont(QRoomListItemWidget* ip_row, const QFont& i_font) {
    ip_row->refreshRoles();
    {
        // The sort that follows the burst places the row; the list does not re-place it per change.
        const QSignalBlocker blocker(mp_ui->roomList->model());
        ip_row->setFont(0, i_font);
    }
    // With the model's signals blocked the view has noticed nothing, so the flag makes the flush
    // sort.
    m_rolesChanged = true;
    scheduleFlush();
}

void RoomsForm::OnBecomingRoomMember(Item i_room) {
    QRoomListItemWidget* row = ensureRow(i_room);
    // The operator and owner handlers set italic too, so a room with either role is left to them.
    if (Has(i_room, "is_owner") || Has(i_room, "is_operator"))
        return;
    QFont font = row->font(0);
    font.setItalic(true);
    setRoleFont(row, font);
}

void RoomsForm::OnBecomingRoomOperator(Item i_room) {
    QRoomListItemWidget* row = ensureRow(i_room);
    // Starts from the row's present font and leaves the underline alone, so an owner who is also
    // an operator keeps it.
    QFont font = row->font(0);
    font.setItalic(true);
    // 75 is Qt's bold weight, 50 its normal one.
    font.setWeight(75);
    setRoleFont(row, font);
}

void RoomsForm::OnBecomingRoomOwner(Item i_room) {
    QRoomListItemWidget* row = ensureRow(i_room);
    QFont font = row->font(0);
    font.setItalic(true);
    font.setUnderline(true);
    font.setWeight(75);
    setRoleFont(row, font);
}

void RoomsForm::OnLosingRoomRole(Item i_room) {
    // Uses rowOf, not ensureRow: losing a role is no reason to make a row.
    QRoomListItemWidget* row = rowOf(i_room);
    if (!row)
        return;
    // Each trait is set from the flags still in the store instead of being undone by role. A
    // member who was also operator and loses that stays italic, and the weight falls from 75 to
    // 50.
    QFont font = row->font(0);
    font.setItalic(Has(i_room, "is_member"));
    font.setUnderline(Has(i_room, "is_owner"));
    font.setWeight(Has(i_room, "is_operator") ? 75 : 50);
    setRoleFont(row, font);
}

void RoomsForm::scheduleFlush() {
    // One posted call serves the whole burst: the first change posts it, the others find the flag
    // set.
    if (m_flushPending)
        return;
    m_flushPending = true;
    // Queued, so it runs once control is back in the event loop, after the changes now being
    // handled. Qt drops the call if the form is destroyed first.
    QMetaObject::invokeMethod(this, &RoomsForm::flushRoomList, Qt::QueuedConnection);
}

void RoomsForm::flushRoomList() {
    if (!m_flushPending)
        return;
    // Cleared before the work, so that a change arriving during it posts a flush of its own.
    m_flushPending = false;
    QTreeWidget* list = mp_ui->roomList;
    const QHeaderView* header = list->header();
    // Taken before the counts are cleared. New counts alone cause a sort only when the list is
    // sorted by another column than the name.
    const bool countsChanged = !m_pendingCounts.isEmpty();
    {
        const QSignalBlocker blocker(list->model());
        // The keys are plain pointers, so m_rows is asked before one is followed.
        for (auto count = m_pendingCounts.cbegin(); count != m_pendingCounts.cend(); ++count)
            if (m_rows.contains(count.key()))
                count.key()->setText(1, count.value());
    }
    m_pendingCounts.clear();
    // The order depends on the roles (and on the counts when sorted by them); the list does not
    // notice either by itself.
    if (m_rolesChanged || (countsChanged && header->sortIndicatorSection() != 0))
        list->sortItems(header->sortIndicatorSection(), header->sortIndicatorOrder());
    m_rolesChanged = false;
    // The blocked signals told the view nothing about new texts and fonts, so it is repainted
    // here.
    list->viewport()->update();
}

// ---- Entering and leaving ----

void RoomsForm::OnEnteredRoom(Item i_room) {
    ensureRow(i_room);
    const QString name = i_room.asString();
    // Made without a parent; addTab hands it to the tab widget, which owns it from then on.
    RoomForm* tab = new RoomForm(name, nullptr, m_services);
    mp_ui->roomsTabControl->addTab(tab, QIcon(":/icons/room_icon"), TabText(name));
    tab->init();
}

void RoomsForm::OnRoomTabClosed(int i_index) {
    // Deleting the page takes its tab away as well. A wall removes its store record in its
    // destructor, so the next openWall makes a new one.
    delete mp_ui->roomsTabControl->widget(i_index);
}

void RoomsForm::OnRoomListItemDoubleClicked(QTreeWidgetItem* ip_item, int i_column) {
    // Only the name column enters a room. The false stands where the create dialog passes its
    // private check box.
    if (ip_item && i_column == 0 && mp_server)
        mp_server->EnterRoom(ip_item->text(0), false);
}

void RoomsForm::OnRoomListContextMenuRequested(QPoint i_point) {
    // A click below the last row opens no menu.
    if (!mp_ui->roomList->itemAt(i_point))
        return;
    // The menu can live on the stack because exec returns only after it has closed, with
    // OnEnterRoom already called.
    QMenu menu;
    QAction* enter = menu.addAction(QIcon(":/icons/room_icon"), tr("Enter Room"));
    connect(enter, &QAction::triggered, this, &RoomsForm::OnEnterRoom);
    // A scroll area reports the point in its viewport's coordinates, so the viewport has to map
    // it; the list itself would be off by its header and frame.
    menu.exec(mp_ui->roomList->viewport()->mapToGlobal(i_point));
}

void RoomsForm::OnEnterRoom() {
    // Goes by the selection, not by the clicked point, and enters the first selected room only.
    const QList<QTreeWidgetItem*> selected = mp_ui->roomList->selectedItems();
    if (!selected.isEmpty() && mp_server)
        mp_server->EnterRoom(selected.first()->text(0), false);
}

void RoomsForm::OnConnected() {
    // Each connection starts at "no", until the server's report arrives in
    // OnPrivateRoomAddEnabled.
    SetGlobal(kEnablePrivateRoomAdd, "no");
}

void RoomsForm::OnPrivateRoomAddEnabled(bool i_enabled) {
    // The setting holds the present state while the action's text names the step away from it:
    // enabled shows "Reject", disabled "Accept".
    SetGlobal(kEnablePrivateRoomAdd, i_enabled ? "yes" : "no");
    if (m_services.actions)
        m_services.actions->setWidgetActionText(mp_ui->roomList, kEnablePrivateRoomAdd,
                                                i_enabled ? tr("Reject Private Room Invitations")
                                                          : tr("Accept Private Room Invitations"));
}

// ---- The room actions ----

void RoomsForm::OnToolBarActionTriggered(QWidget*, QString i_action) {
    // The room actions get their room from the toolbar's "room" key, so without a toolbar there is
    // nothing to act on.
    ActionSetToolBar* actions = m_services.actions;
    if (!actions)
        return;
    if (i_action == "refresh_room_list") {
        if (mp_server)
            mp_server->GetRoomList();
    } else if (i_action == "create_room") {
        showCreateRoomDialog();
    } else if (i_action == kEnablePrivateRoomAdd) {
        // Only asks for the opposite state; the setting and the action's text change when the
        // server reports it.
        if (mp_server)
            mp_server->EnablePrivateRoomAdd(!IsGlobal(kEnablePrivateRoomAdd, "yes"));
    } else if (i_action == "toggle_room_autojoin") {
        toggleFlag(actions->getKey("room"), "room_autojoin");
    } else if (i_action == "toggle_room_activity_alert") {
        toggleFlag(actions->getKey("room"), "room_activity_alert");
    } else if (i_action == "room_chat_log") {
        openChatLog(actions->getKey("room"));
    } else if (i_action == "room_wall") {
        openWall(actions->getKey("room"));
    } else if (i_action == "give_up_membership") {
        giveUpMembership(actions->getKey("room"));
    } else if (i_action == "give_up_ownership") {
        giveUpOwnership(actions->getKey("room"));
    }
}

void RoomsForm::showCreateRoomDialog() {
    // The constructor sets createRoomDialog itself, so the result of new is not kept and the
    // pointer is valid for show. A dialog that was merely closed is still there and is shown again
    // with its text.
    if (!createRoomDialog)
        new CreateRoomDialog(this, mp_server);
    createRoomDialog->show();
}

void RoomsForm::toggleFlag(const QString& i_room, const char* i_flag) {
    // The flag has no value: a connected item means on, none means off.
    Item room = d["room"]->item(Value(i_room));
    if (room.isConnected(i_flag))
        room.disconnect(i_flag);
    else
        room.newItem(i_flag);
}

void RoomsForm::openChatLog(const QString& i_room) {
    Item room = d["room"]->item(Value(i_room));
    const Item record = room.hasItem("chat_log_form");
    // A log already open is brought to the front, so a room has one log tab at most.
    if (ChatLogForm* viewer = ChatLogForm::FromItem(record)) {
        FocusWidgetAndParents(viewer);
        return;
    }
    // A record left by a viewer that is gone leads nowhere.
    if (record.isNotNull())
        Item(record).remove();
    ChatLogForm* viewer = new ChatLogForm(RoomChatLogPath(i_room), this, m_services.actions);
    mp_ui->roomsTabControl->addTab(viewer, QIcon(":/icons/note_icon"), TabText(i_room));
    // FromItem looks this address up the next time the log is asked for.
    room.connect(d["chat_log_form"]->newItem(Value(viewer)));
    FocusWidgetAndParents(viewer);
}

void RoomsForm::openWall(const QString& i_room) {
    Item room = d["room"]->item(Value(i_room));
    const Item record = room.hasItem("room_wall_form");
    // Gives null for a wall that no longer lives, even if its item still holds the address; that
    // item is then removed, so the room is left with the new wall's record alone.
    if (RoomWallForm* wall = RoomWallForm::FromItem(record)) {
        FocusWidgetAndParents(wall);
        return;
    }
    if (record.isNotNull())
        Item(record).remove();
    RoomWallForm* wall = new RoomWallForm(i_room, this, mp_server);
    mp_ui->roomsTabControl->addTab(wall, QIcon(":/icons/wall_icon"), TabText(i_room));
    // The wall's destructor finds this item by the same address and removes it.
    room.connect(d["room_wall_form"]->newItem(Value(wall)));
    FocusWidgetAndParents(wall);
}

void RoomsForm::giveUpMembership(const QString& i_room) {
    // An owner is turned away here even when also a member; that case belongs to giveUpOwnership.
    const Item room = d["room"]->item(Value(i_room));
    // Read before asking: the question's loop may bring the server's changes.
    if (!Has(room, "is_member") || Has(room, "is_owner"))
        return;
    const QMessageBox::StandardButton answer = Dialogs::Obj()->question(
        nullptr, tr("Give up membership?"),
        tr("Are you sure you want to give up your membership to the %1 private room?").arg(i_room),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    // The server is tested after the answer, since it may have gone while the question was open.
    if (answer == QMessageBox::Yes && mp_server)
        mp_server->GiveUpPrivateRoomMembership(i_room);
}

void RoomsForm::giveUpOwnership(const QString& i_room) {
    const Item room = d["room"]->item(Value(i_room));
    if (!Has(room, "is_owner"))
        return;
    // Both questions have to be answered Yes, and No is the default of each, so pressing Enter or
    // closing either one sends nothing.
    if (Dialogs::Obj()->question(
            nullptr, tr("Give up membership?"),
            tr("Are you SURE you want to give up your ownership of the %1 private room?").arg(i_room),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    if (Dialogs::Obj()->question(nullptr, tr("REALLY?"), tr("REALLY?"), QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) != QMessageBox::Yes)
        return;
    if (mp_server) {
        mp_server->GiveUpPrivateRoom(i_room);
        mp_server->LeaveRoom(i_room);
    }
}
