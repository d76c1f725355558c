/*
 * Runs the private chat with one user: stored messages, status lines and typed lines all end up in
 * the transcript, and typed lines also go to the server. The constructor ties the form to the
 * user's store item, follows that user's "is_away" link and replays the stored messages last; the
 * destructor takes the form's item out again. The server, the event bar and the action bar may
 * each be null.
 */
#include "views/chat/ChatForm.h"

#include "platform/UrlOpener.h"
#include "server/Server.h"
#include "store/Clock.h"
#include "store/Data.h"
#include "store/EventHandler.h"
#include "store/GlobalSettings.h"
#include "store/LiveObjects.h"
#include "store/PathNode.h"
#include "store/TimerManager.h"
#include "ui_ChatForm.h"
#include "views/chat/ChatLine.h"
#include "views/chat/ChatLogForm.h"
#include "views/chat/ChatLogPath.h"
#include "views/users/UserMenuOptions.h"
#include "widgets/ActionSetToolBar.h"
#include "widgets/EventToolBar.h"
#include "widgets/FocusHelpers.h"
#include "widgets/FocusWidget.h"
#include "widgets/PlainText.h"

#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextCursor>

namespace {

Item UserItem(const QString& i_user) {
    return d["user"]->item(Value(i_user));
}

QString OwnName() {
    return PeekGlobal("username").asString();
}

} // namespace

ChatForm::ChatForm(QString i_user, QTabWidget* ip_tabs, QWidget* ip_parent, const ChatServices& i_services)
    : QWidget(ip_parent), mp_ui(new Ui::ChatForm), m_user(std::move(i_user)), mp_tabs(ip_tabs),
      mp_server(i_services.server), mp_events(i_services.events), mp_actions(i_services.actions) {
    LiveObjects<ChatForm>::Add(this);
    mp_ui->setupUi(this);
    connect(mp_ui->chatEdit, &QLineEdit::returnPressed, this, &ChatForm::OnEnter);
    connect(mp_ui->chatView, &QWidget::customContextMenuRequested, this, &ChatForm::OnContextMenuRequested);
    connect(mp_ui->chatView, &QTextBrowser::anchorClicked, this, &ChatForm::OnURLClicked);

    Item user = UserItem(m_user);
    // The item's value is this form's pointer, by which the destructor finds the item again.
    user.connect(d["user_chat_widget"]->newItem(Value(this)));
    RegisterWidgetForTabFocus(mp_ui->chatEdit, 1);
    // Has to exist before the warning, the away line and the replay below, which all write through
    // it.
    mp_transcript.reset(new ChatTranscript(mp_ui->chatView, false));
    connect(&TimerManager::Obj()->m_halfMinuteTimer, &QTimer::timeout, this, &ChatForm::CheckChatInactivity);
    if (i_services.actions) {
        i_services.actions->registerWidget(this, "user_chat");
        connect(i_services.actions, &ActionSetToolBar::actionTriggered, this, &ChatForm::onActionTriggered);
    }
    if (d.hasType("sent_empty_share_warning_message")) {
        const Item warning = user.hasItem("sent_empty_share_warning_message");
        // Shown under the own name with the present time, and added ahead of the replayed messages
        // whatever their times are.
        if (warning.isNotNull())
            AddChat(OwnName(), warning.asString(), Clock::Now());
    }
    // Each path starts at this one user, so other users' changes do not reach the form. The first
    // waits for an "is_away" link to be made, the second for it to be broken.
    PathNode* away = new PathNode(user);
    new PathNode(away, "is_away", ConnectEvent);
    d.addPathEventHandler(away, new EventHandler<ChatForm, Item>(this, &ChatForm::OnUserAway));
    PathNode* back = new PathNode(user);
    new PathNode(back, "is_away", DisconnectEvent);
    d.addPathEventHandler(back, new EventHandler<ChatForm, Item>(this, &ChatForm::OnUserAvailable));
    // The handlers wait for a change, so a user who is away already is reported here.
    if (user.isConnected("is_away"))
        AddStatusMessage(m_user + " is away.");
    replay();
}

void ChatForm::replay() {
    if (!d.hasType("private_message"))
        return;
    const Item user = UserItem(m_user);
    const QList<Item> messages = user.items("private_message").sortNumericBy("private_message_time", true);
    TextBrowser* view = mp_ui->chatView;
    // Painting stops while the lines go in, so a long history is not redrawn line by line. A
    // return added between here and the end would leave the view frozen.
    view->setUpdatesEnabled(false);
    const QString own = OwnName();
    for (const Item& message : messages) {
        // Every direction other than "from" puts the message under the own name.
        const bool received =
            message.hasItem("private_message_direction").asString() == QLatin1String("from");
        const QDateTime time =
            QDateTime::fromSecsSinceEpoch(message.hasItem("private_message_time").asInt64(), Qt::LocalTime);
        AddChat(received ? m_user : own, message.hasItem("private_message_text").asString(), time);
    }
    // The replay goes in whole before the view moves to its end.
    mp_transcript->flush();
    QTextCursor cursor = view->textCursor();
    cursor.movePosition(QTextCursor::End);
    view->setTextCursor(cursor);
    view->ensureCursorVisible();
    view->setUpdatesEnabled(true);
}

ChatForm::~ChatForm() {
    LiveObjects<ChatForm>::Remove(this);
    // This frees only the struct of pointers. The child widgets live until the QWidget base is
    // destroyed, but nothing below may reach them through mp_ui.
    mp_ui.reset();
    if (d.hasType("user_chat_widget"))
        d["user_chat_widget"]->hasItem(Value(this)).remove();
}

ChatForm* ChatForm::FromItem(const Item& i_item) {
    return LiveObjects<ChatForm>::Find(i_item);
}

void ChatForm::AddChat(QString i_user, QString i_text, QDateTime i_time) {
    mp_transcript->addChat(i_user, i_text, i_time);
}

void ChatForm::AddStatusMessage(QString i_text) {
    mp_transcript->addStatus(i_text);
}

QWidget* ChatForm::GetChatEdit() const {
    return mp_ui->chatEdit;
}

void ChatForm::Focus() {
    FocusWidget(mp_ui->chatEdit);
}

void ChatForm::OnEnter() {
    // The text is not trimmed, so a line of spaces is sent while an empty one is dropped.
    const QString text = mp_ui->chatEdit->text();
    if (text.isEmpty())
        return;
    AddChat(OwnName(), text, Clock::Now());
    // The line stays in the transcript; what did not go out says so below it.
    if (!mp_server || !mp_server->SendPrivateChat(m_user, text))
        AddStatusMessage("Not sent: not connected.");
    // Runs after a failed send too, so a retry means typing the line again.
    mp_ui->chatEdit->clear();
}

void ChatForm::CheckChatInactivity() {
    mp_transcript->checkInactivity();
}

void ChatForm::OnUserAway(Item) {
    AddStatusMessage(m_user + " is away.");
}

void ChatForm::OnUserAvailable(Item) {
    AddStatusMessage(m_user + " is available.");
}

void ChatForm::OnURLClicked(QUrl i_url) {
    UrlOpener::Obj()->open(i_url);
    // The click moved the focus to the view; giving it back lets the user go on typing.
    mp_ui->chatEdit->setFocus(Qt::OtherFocusReason);
}

void ChatForm::onActionTriggered(QWidget* ip_widget, QString i_action) {
    // The action bar signals every form connected to it, so each one must check that the action
    // was meant for its own widget.
    if (ip_widget != this || i_action != QLatin1String("user_chat_log"))
        return;
    Item user = UserItem(m_user);
    // The viewer is looked up through the user's item, so a second trigger brings the open viewer
    // forward instead of making another.
    const Item logItem = user.hasItem("chat_log_form");
    ChatLogForm* viewer = ChatLogForm::FromItem(logItem);
    if (!viewer) {
        // An item left by a viewer that is gone leads nowhere.
        if (logItem.isNotNull())
            Item(logItem).remove();
        // Without tabs the viewer would be drawn inside this form; Qt::Window makes it a window of
        // its own that the form still owns. With tabs, addTab gives it a new parent, so it no
        // longer dies with this form.
        viewer = new ChatLogForm(UserChatLogPath(m_user), this, mp_actions);
        if (!mp_tabs)
            viewer->setWindowFlags(Qt::Window);
        if (mp_tabs)
            mp_tabs->addTab(viewer, QIcon(":/icons/note_icon"), PlainLabel(DisplayText(m_user)));
        user.connect(d["chat_log_form"]->newItem(Value(viewer)));
    }
    FocusWidgetAndParents(viewer);
}

void ChatForm::OnContextMenuRequested(QPoint i_point) {
    QMenu menu;
    UserMenuOptions options(&menu, m_user, nullptr);
    // The point comes in viewport coordinates, as scroll areas report it, so the viewport does the
    // mapping. exec() blocks until the menu closes, which keeps the local menu and options alive
    // long enough.
    menu.exec(mp_ui->chatView->viewport()->mapToGlobal(i_point));
}

// Also runs when the user switches back to this form's tab, not just at the first opening. Events
// are removed by the chatEdit pointer, the widget GetChatEdit() returns.
void ChatForm::showEvent(QShowEvent* ip_event) {
    QWidget::showEvent(ip_event);
    if (mp_events)
        mp_events->RemoveEvents(mp_ui->chatEdit);
}
