/*
 * Runs one chat room's tab: its transcript, its input line and its user list. The constructor
 * prepares the widgets, the room's item and the transcript before subscribe() ties them to store
 * and server events. Chat lines pass the filter on their way to the transcript, and the tool bar's
 * texts follow flags on the room's item. The tab survives a lost connection and enters the room
 * again on reconnecting. It ends either because the room was left, when OnLeftRoom() deletes it,
 * or by being closed, when the destructor does the leaving.
 */
#include "views/chat/RoomForm.h"

#include "platform/UrlOpener.h"
#include "server/Server.h"
#include "store/ApplicationData.h"
#include "store/Clock.h"
#include "store/Data.h"
#include "store/EventHandler.h"
#include "store/PathNode.h"
#include "store/TimerManager.h"
#include "ui_RoomForm.h"
#include "views/chat/ChatFilter.h"
#include "views/chat/ChatLine.h"
#include "views/chat/ChatsForm.h"
#include "views/chat/QRoomUserListItemWidget.h"
#include "widgets/ActionSetToolBar.h"
#include "widgets/EventToolBar.h"
#include "widgets/FocusHelpers.h"
#include "widgets/SizeManager.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QSplitter>

namespace {

const char kRoomSet[] = "room";
const char kAutojoin[] = "toggle_room_autojoin";
const char kActivityAlert[] = "toggle_room_activity_alert";

// A flag is a join to an item of the given type; the type is checked first, as it may not exist in
// the store.
bool Has(const Item& i_item, const char* i_type) {
    return d.hasType(i_type) && i_item.isConnected(i_type);
}

} // namespace

RoomForm::RoomForm(QString i_room, QWidget* ip_parent, const ChatServices& i_services)
    : QWidget(ip_parent), mp_ui(new Ui::RoomForm), m_room(std::move(i_room)), mp_server(i_services.server),
      mp_actions(i_services.actions), mp_sizes(i_services.sizes), mp_events(i_services.events),
      mp_chats(i_services.chats) {
    mp_ui->setupUi(this);
    connect(mp_ui->userList, &QTreeWidget::itemClicked, this, &RoomForm::OnUserItemClicked);
    connect(mp_ui->chatEdit, &QLineEdit::returnPressed, this, &RoomForm::OnEnterPressed);
    connect(mp_ui->userList, &QWidget::customContextMenuRequested, this,
            &RoomForm::OnUserListContextMenuRequested);
    connect(mp_ui->chatView, &QTextBrowser::anchorClicked, this, &RoomForm::OnURLClicked);
    connect(mp_ui->userList, &QTreeWidget::itemDoubleClicked, this, &RoomForm::OnUserItemDoubleClicked);

    mp_ui->splitter->setSizes({280, 280});
    // Both panes start equal, but when the splitter grows by 100 pixels, the first pane gets them
    // all and the second keeps its size.
    mp_ui->splitter->setStretchFactor(0, 1);
    mp_ui->splitter->setStretchFactor(1, 0);
    setUpUserList();
    // The room's item and the transcript have to exist before subscribe(): the item is part of its
    // paths, and the handlers write to the transcript.
    m_roomItem = d["room"]->item(Value(m_room));
    mp_transcript.reset(new ChatTranscript(mp_ui->chatView, true));
    subscribe();
}

void RoomForm::setUpUserList() {
    QTreeWidget* list = mp_ui->userList;
    list->setHeaderLabels({QString(), QString(), tr("User"), QString(), tr("Files"), tr("K/s")});
    const int widths[] = {20, 25, 90, 25, 50, 40};
    // Set below the narrowest column, 20, so that the header accepts the widths that follow.
    list->header()->setMinimumSectionSize(16);
    for (int column = 0; column < 6; ++column)
        list->setColumnWidth(column, widths[column]);
    list->headerItem()->setIcon(3, QIcon(":/icons/note_icon"));
    list->header()->setStretchLastSection(true);
    // The list sorts itself on a header click; new rows are put in their places by the tab, so a
    // user joining a large room does not sort the whole list again.
    list->setSortingEnabled(false);
    // These come after setSortingEnabled(false), which itself switches off both the clickable
    // sections and the indicator.
    list->header()->setSectionsClickable(true);
    list->header()->setSortIndicatorShown(true);
    list->header()->setSortIndicator(2, Qt::AscendingOrder);
    // Connected last, so that setting the first indicator, by user name ascending, does not call
    // the slot.
    connect(list->header(), &QHeaderView::sortIndicatorChanged, this, &RoomForm::onSortIndicatorChanged);
}

void RoomForm::subscribe() {
    // The path asks for the room and also for a speed, a file count and a country code on the same
    // user, so OnUserAdded is tied to a user who has the values for the columns.
    PathNode* added = new PathNode(&d, "user");
    new PathNode(added, m_roomItem, Joined);
    new PathNode(added, "average_download_speed", Joined);
    new PathNode(added, "shared_file_count", Joined);
    new PathNode(added, "country_code", Joined);
    d.addPathEventHandler(added, new EventHandler<RoomForm, Item>(this, &RoomForm::OnUserAdded));
    PathNode* removed = new PathNode(&d, "user");
    new PathNode(removed, m_roomItem, DisconnectEvent);
    d.addPathEventHandler(removed, new EventHandler<RoomForm, Item>(this, &RoomForm::OnUserRemoved));
    // Two steps deep: from the user to a "room_operators" item, and from that to this room. In the
    // removal path below, the event is the user's parting from that item, while the item is still
    // joined to the room.
    PathNode* opAdded = new PathNode(&d, "user");
    new PathNode(new PathNode(opAdded, "room_operators", Joined), m_roomItem, Joined);
    d.addPathEventHandler(opAdded, new EventHandler<RoomForm, Item>(this, &RoomForm::OnOperatorAdded));
    PathNode* opRemoved = new PathNode(&d, "user");
    new PathNode(new PathNode(opRemoved, "room_operators", DisconnectEvent), m_roomItem, Joined);
    d.addPathEventHandler(opRemoved, new EventHandler<RoomForm, Item>(this, &RoomForm::OnOperatorRemoved));

    if (mp_server)
        connect(mp_server, &Server::RoomChat, this, &RoomForm::OnRoomChat);
    // The path starts at this room's item, so that leaving another room does not end this tab.
    PathNode* left = new PathNode(m_roomItem);
    new PathNode(left, "in_room", DisconnectEvent);
    d.addPathEventHandler(left, new EventHandler<RoomForm, Item>(this, &RoomForm::OnLeftRoom));

    if (mp_actions) {
        mp_actions->registerWidget(this, kRoomSet);
        mp_actions->addWidgetKey(this, kRoomSet, m_room);
    }
    setActionText(kAutojoin, Has(m_roomItem, "room_autojoin") ? tr("Auto-Join [on]") : tr("Auto-Join [off]"));
    setActionText(kActivityAlert, Has(m_roomItem, "room_activity_alert") ? tr("Activity Alert [on]")
                                                                         : tr("Activity Alert [off]"));
    if (mp_actions) {
        const bool owner = Has(m_roomItem, "is_owner");
        // The entry for giving up membership is for members who do not own the room. An owner sees
        // only the one for ownership, a plain member only the one for membership, and anyone else
        // neither.
        if (!(Has(m_roomItem, "is_member") && !owner))
            mp_actions->setWidgetActionHidden(this, "give_up_membership", true);
        if (!owner)
            mp_actions->setWidgetActionHidden(this, "give_up_ownership", true);
    }
    // Ties a method to one flag of this room being set or cleared. A flag whose type is not in the
    // store at this time is not followed.
    auto follow = [this](const char* i_flag, PathNodeRelation i_relation, void (RoomForm::*i_method)(Item)) {
        if (!d.hasType(i_flag))
            return;
        PathNode* root = new PathNode(m_roomItem);
        new PathNode(root, i_flag, i_relation);
        d.addPathEventHandler(root, new EventHandler<RoomForm, Item>(this, i_method));
    };
    follow("room_autojoin", ConnectEvent, &RoomForm::OnRoomAutojoinOn);
    follow("room_autojoin", DisconnectEvent, &RoomForm::OnRoomAutojoinOff);
    follow("room_activity_alert", ConnectEvent, &RoomForm::OnRoomActivityAlertOn);
    follow("room_activity_alert", DisconnectEvent, &RoomForm::OnRoomActivityAlertOff);

    if (mp_server) {
        connect(mp_server, &Server::Connected, this, &RoomForm::OnConnected);
        connect(mp_server, &Server::Disconnected, this, &RoomForm::OnDisconnected);
    }
    connect(&TimerManager::Obj()->m_halfMinuteTimer, &QTimer::timeout, this, &RoomForm::CheckChatInactivity);
    if (d.hasType("user_note")) {
        // The note paths do not name the room, so they cover notes on users outside it as well.
        PathNode* note = new PathNode(&d, "user");
        new PathNode(note, "user_note", ConnectEvent);
        d.addPathEventHandler(note, new EventHandler<RoomForm, Item>(this, &RoomForm::OnUserNoteChanged));
        PathNode* noNote = new PathNode(&d, "user");
        new PathNode(noNote, "user_note", DisconnectEvent);
        d.addPathEventHandler(noNote, new EventHandler<RoomForm, Item>(this, &RoomForm::OnUserNoteRemoved));
    }
    // From here on the destructor has to let go of the room, unless OnLeftRoom() comes first.
    m_left = false;
}

RoomForm::~RoomForm() {
    // The tab's own handlers go first, so that letting go of the room below reaches only others.
    // The store frees flagged handlers at the end of its next dispatch: they are forgotten here.
    removeDataHandlers();
    handlers.clear();
    // What is still in m_pending belongs to this form and has to be deleted by it.
    qDeleteAll(m_pending);
    m_pending.clear();
    // With m_left set, the room is already left and nothing more is to be done. Otherwise closing
    // the tab is what leaves it, through the server when connected.
    if (!m_left && !g_showIsOver && mp_server) {
        if (mp_server->isConnected())
            mp_server->LeaveRoom(m_room);
        else
            // No server will answer a leave request: the room is let go here, so that it can be
            // entered again.
            d["room"]->item(Value(m_room)).disconnect("in_room");
    }
}

void RoomForm::init() {
    if (mp_sizes) {
        mp_sizes->RegisterSplitter("room_splitter", mp_ui->splitter, QList<int>());
        mp_sizes->RegisterTreeWidget("room_user_list", mp_ui->userList);
    }
    RegisterWidgetForTabFocus(mp_ui->chatEdit, 1);
    // Set after the registration, so that column 0 is 20 wide whatever widths the registration has
    // applied.
    mp_ui->userList->setColumnWidth(0, 20);
}

QWidget* RoomForm::GetChatEdit() const {
    return mp_ui->chatEdit;
}

void RoomForm::AddStatusMessage(QString i_text) {
    mp_transcript->addStatus(i_text);
}

// May be called without a tool bar; the text is then dropped.
void RoomForm::setActionText(const char* i_key, const QString& i_text) {
    if (mp_actions)
        mp_actions->setWidgetActionText(this, i_key, i_text);
}

// ---- Lines ----

void RoomForm::OnRoomChat(QString i_room, QString i_user, QString i_chat) {
    // The server's signal covers every room, so each tab picks out its own lines.
    if (i_room != m_room)
        return;
    const QString text = i_chat.trimmed();
    ChatFilter* filter = ChatFilter::Obj();
    // Either the speaker's name or the text can hide a line. A hidden line reaches neither the
    // transcript nor the alert, only the filter's notice.
    if (filter->IsFiltered(i_user) || filter->IsFiltered(text)) {
        // All three values go in with one arg() call, so a "%2" typed in the chat text stays as it
        // is; chained calls would replace it.
        filter->NotifyChatFiltered(QString("%1 room: [%2] %3").arg(m_room, i_user, text));
        return;
    }
    // An action line raises no alert.
    const bool action = IsActionLine(text);
    mp_transcript->addChat(i_user, text, ChatNow());
    // The alert is raised only while the room's flag is set, which is read anew for each line.
    if (!action && mp_events && Has(m_roomItem, "room_activity_alert"))
        mp_events->AddEvent(m_room, ":/icons/room_icon", mp_ui->chatEdit, QString(), "room_chat", false);
}

// Only an empty input is ignored; spaces count as text. A sent line is not written to the
// transcript here, as chat is added by OnRoomChat().
void RoomForm::OnEnterPressed() {
    const QString text = mp_ui->chatEdit->text();
    if (text.isEmpty())
        return;
    // A line the server connection could not send stays in the input.
    if (!mp_server || !mp_server->SendRoomChat(m_room, text)) {
        AddStatusMessage("Not sent: not connected.");
        return;
    }
    mp_ui->chatEdit->clear();
}

// The tab stayed open while offline, so the room has to be entered again on the new connection.
void RoomForm::OnConnected() {
    AddStatusMessage(QString("Reconnected at %1.").arg(ShortChatTime(Clock::Now())));
    if (mp_server)
        mp_server->EnterRoom(m_room, false);
}

// Only a note in the transcript: the tab and its room item stay for OnConnected(). A tab closed in
// the meantime takes the offline branch of the destructor.
void RoomForm::OnDisconnected() {
    AddStatusMessage(QString("Disconnected at %1.").arg(ShortChatTime(Clock::Now())));
}

// Driven by the half-minute timer, so the transcript notices a silence up to 30 seconds late.
void RoomForm::CheckChatInactivity() {
    mp_transcript->checkInactivity();
}

void RoomForm::OnURLClicked(QUrl i_url) {
    UrlOpener::Obj()->open(i_url);
    // The click moved the focus to the transcript; it goes back so that typing can continue.
    mp_ui->chatEdit->setFocus(Qt::OtherFocusReason);
}

// ---- Leaving and the room's flags ----

void RoomForm::OnLeftRoom(Item) {
    // Set before the deletion, so that the destructor does not ask to leave a room that is already
    // left. The deletion is deferred because this runs inside a store event, whose handler belongs
    // to this form.
    m_left = true;
    deleteLater();
}

// The tool bar text changes with the flag in the store, not with the click, so it is right whoever
// changed the flag.
void RoomForm::OnRoomAutojoinOn(Item) {
    setActionText(kAutojoin, tr("Auto-Join [on]"));
}

void RoomForm::OnRoomAutojoinOff(Item) {
    setActionText(kAutojoin, tr("Auto-Join [off]"));
}

void RoomForm::OnRoomActivityAlertOn(Item) {
    setActionText(kActivityAlert, tr("Activity Alert [on]"));
}

void RoomForm::OnRoomActivityAlertOff(Item) {
    setActionText(kActivityAlert, tr("Activity Alert [off]"));
}
