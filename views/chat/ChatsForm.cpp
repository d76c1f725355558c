#include "views/chat/ChatsForm.h"

#include "server/Server.h"
#include "store/Data.h"
#include "store/DataSaver.h"
#include "store/EventHandler.h"
#include "store/PathNode.h"
#include "store/TypeDeclarations.h"
#include "ui_ChatsForm.h"
#include "views/chat/ChatForm.h"
#include "views/chat/ChatLine.h"
#include "views/chat/ChatLogger.h"
#include "views/chat/MessageListForm.h"
#include "widgets/FocusHelpers.h"
#include "widgets/PlainText.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QIcon>
#include <QTabBar>
#include <QTimer>

namespace {

const char kOnlineIcon[] = ":/icons/online_icon";
const char kOfflineIcon[] = ":/icons/offline_icon";

QString TabText(const QString& i_user) {
    return PlainLabel(DisplayText(i_user));
}

// Made once: a status change only hands one of them to its tab.
const QIcon& StatusIcon(bool i_online) {
    static const QIcon online(kOnlineIcon);
    static const QIcon offline(kOfflineIcon);
    return i_online ? online : offline;
}

} // namespace

ChatTabBar::ChatTabBar(QWidget* parent) : QTabBar(parent) {}

bool ChatTabBar::SizeKey::operator==(const SizeKey& i_other) const {
    return text == i_other.text && icon == i_other.icon && iconSize == i_other.iconSize &&
           left == i_other.left && right == i_other.right && shape == i_other.shape &&
           place == i_other.place && documentMode == i_other.documentMode;
}

QSize ChatTabBar::tabSizeHint(int i_index) const {
    const QWidget* left = tabButton(i_index, LeftSide);
    const QWidget* right = tabButton(i_index, RightSide);
    const int current = currentIndex();
    // A style may draw the ends of the row and the tabs beside the current one apart.
    const int place = (i_index == 0 ? 1 : 0) | (i_index == count() - 1 ? 2 : 0) |
                      (i_index == current ? 4 : 0) | (i_index == current - 1 ? 8 : 0) |
                      (i_index == current + 1 ? 16 : 0) | (isTabVisible(i_index) ? 0 : 32);
    const SizeKey key{tabText(i_index),
                      tabIcon(i_index).cacheKey(),
                      iconSize(),
                      left && left->isVisibleTo(this) ? left->size() : QSize(),
                      right && right->isVisibleTo(this) ? right->size() : QSize(),
                      int(shape()),
                      place,
                      documentMode()};
    const auto known = m_sizes.constFind(key);
    if (known != m_sizes.constEnd())
        return known.value();
    // Titles of tabs gone since are dropped now and then; the bar's own stay bounded by its tabs.
    if (m_sizes.size() > 2 * count() + 64)
        m_sizes.clear();
    const QSize size = QTabBar::tabSizeHint(i_index);
    m_sizes.insert(key, size);
    return size;
}

void ChatTabBar::changeEvent(QEvent* ip_event) {
    // A new font or style measures every title anew.
    switch (ip_event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::LayoutDirectionChange:
        m_sizes.clear();
        break;
    default:
        break;
    }
    QTabBar::changeEvent(ip_event);
}

ChatTabWidget::ChatTabWidget(QWidget* parent) : RoomTabWidget(parent) {
    setTabBar(new ChatTabBar(this));
}

ChatsForm::ChatsForm(QWidget* parent) : QWidget(parent), mp_ui(new Ui::ChatsForm) {
    mp_ui->setupUi(this);
    QTabWidget* tabs = mp_ui->chatTabControl;
    tabs->setElideMode(Qt::ElideNone);
    tabs->setUsesScrollButtons(true);
    tabs->setTabsClosable(true);
    tabs->setMovable(true);
    connect(tabs, &QTabWidget::tabCloseRequested, this, &ChatsForm::OnChatTabClosed);
}

ChatsForm::~ChatsForm() {
    // The tabs go first, while the page their services name still stands.
    delete mp_ui->chatTabControl;
    // Tabs still waiting to go in die with the page, after the members their handlers use.
    for (ChatForm* form : findChildren<ChatForm*>())
        disconnect(form, &QObject::destroyed, this, nullptr);
}

void ChatsForm::init(const ChatServices& i_services) {
    m_services = i_services;
    // The tabs of this page open chats here.
    m_services.chats = this;
    PathNode* online = new PathNode(&d, "user");
    new PathNode(online, "is_online", ConnectEvent);
    d.addPathEventHandler(online, new EventHandler<ChatsForm, Item>(this, &ChatsForm::OnUserOnline));
    PathNode* offline = new PathNode(&d, "user");
    new PathNode(offline, "is_online", NotJoined);
    d.addPathEventHandler(offline, new EventHandler<ChatsForm, Item>(this, &ChatsForm::OnUserOffline));

    DeclareType("private_message", 0, true);
    DeclareType("private_message_time", 2, true);
    DeclareType("private_message_text", 2, true);
    DeclareType("private_message_direction", 2, true);
    DeclareType("message_list_node", 0, true);
    DeclareRelation("private_message", "private_message_time", Many, One);
    DeclareRelation("private_message", "private_message_text", Many, One);
    DeclareRelation("private_message", "private_message_direction", Many, One);
    DeclareRelation("private_message", "user", Many, One);
    DeclareRelation("user", "message_list_node", One, One);
    if (dataSaver) {
        dataSaver->addSavedType("private_message");
        dataSaver->addSavedByConnectionType("private_message_time", "private_message");
        dataSaver->addSavedByConnectionType("private_message_text", "private_message");
        dataSaver->addSavedType("private_message_direction");
        dataSaver->addSavedByConnectionType("user", "private_message");
    }
    ChatLogger::Obj()->attach(i_services.server);
}

QTabWidget* ChatsForm::tabs() const {
    return mp_ui->chatTabControl;
}

ChatForm* ChatsForm::GetChatForm(QString i_user) {
    Item user = d["user"]->item(Value(i_user));
    if (ChatForm* open = ChatForm::FromItem(user.hasItem("user_chat_widget")))
        return open;
    // An item left by a tab that is gone leads nowhere.
    user.hasItem("user_chat_widget").remove();
    QTabWidget* tabs = mp_ui->chatTabControl;
    ChatForm* form = new ChatForm(i_user, tabs, this, m_services);
    const bool online = user.isConnected("is_online");
    addChatTab(form, online, i_user);
    if (m_services.server)
        m_services.server->TrackUser(i_user);
    return form;
}

void ChatsForm::OpenChatForm(QString i_user) {
    ChatForm* form = GetChatForm(i_user);
    // Brought forward at once, ahead of a burst's waiting tabs.
    insertNowIfPending(form);
    FocusWidgetAndParents(form->GetChatEdit());
}

void ChatsForm::OpenMessageList() {
    if (mp_messageList)
        return;
    mp_messageList = new MessageListForm(this, m_services);
    QTabWidget* tabs = mp_ui->chatTabControl;
    tabs->insertTab(0, mp_messageList, tr("Message List"));
    QTabBar* bar = tabs->tabBar();
    for (QTabBar::ButtonPosition side : {QTabBar::LeftSide, QTabBar::RightSide}) {
        if (QWidget* button = bar->tabButton(0, side)) {
            bar->setTabButton(0, side, nullptr);
            button->deleteLater();
        }
    }
}

void ChatsForm::OnChatTabClosed(int i_index) {
    QWidget* page = mp_ui->chatTabControl->widget(i_index);
    // The message list has no close button; a key or script asking anyway leaves it.
    if (page && page != mp_messageList)
        delete page;
}

void ChatsForm::addChatTab(ChatForm* ip_form, bool i_online, const QString& i_user) {
    m_tabOnline.insert(ip_form, i_online);
    connect(ip_form, &QObject::destroyed, this, [this, ip_form] { m_tabOnline.remove(ip_form); });
    ++m_newTabs;
    // The tab bar lays out every tab at each insertion (its close buttons ask for it), so a burst
    // of new senders would cost the square of their number. A tab goes in at once while a turn's
    // new tabs are quickly in; past that a burst begins, and new tabs wait and go in a slice per
    // turn, in their order, until the senders are quiet.
    // Each tab in at once costs a layout of the shown bar: many in one turn begin a burst, however
    // quickly the first ones went in.
    if (!m_burst && m_tabTimeThisTurn < kImmediateTabsMs && m_tabsThisTurn < kImmediateTabs) {
        insertChatTab(ip_form, TabText(i_user));
        ++m_tabsThisTurn;
        if (m_tabTimeThisTurn >= kImmediateTabsMs || m_tabsThisTurn >= kImmediateTabs)
            beginBurst();
        return;
    }
    beginBurst();
    ip_form->hide();
    m_pendingTabs.push_back(qMakePair(QPointer<ChatForm>(ip_form), i_user));
    if (m_pendingTabs.size() == 1)
        QTimer::singleShot(0, this, &ChatsForm::insertPendingTabs);
}

void ChatsForm::beginBurst() {
    if (m_burst)
        return;
    m_burst = true;
    m_quietTurns = 0;
    m_newTabsSeen = m_newTabs;
    QTimer::singleShot(0, this, &ChatsForm::endBurstWhenQuiet);
}

void ChatsForm::endBurstWhenQuiet() {
    // Two turns: the reader that brings the next sender may come after this in its turn.
    if (m_newTabs != m_newTabsSeen || !m_pendingTabs.isEmpty()) {
        m_newTabsSeen = m_newTabs;
        m_quietTurns = 0;
    } else if (++m_quietTurns >= 2) {
        m_burst = false;
        return;
    }
    QTimer::singleShot(0, this, &ChatsForm::endBurstWhenQuiet);
}

void ChatsForm::insertChatTab(ChatForm* ip_form, const QString& i_title) {
    QElapsedTimer timer;
    timer.start();
    if (m_tabTimeThisTurn == 0)
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_tabTimeThisTurn = 0;
                m_tabsThisTurn = 0;
            },
            Qt::QueuedConnection);
    mp_ui->chatTabControl->addTab(ip_form, StatusIcon(m_tabOnline.value(ip_form)), i_title);
    m_tabTimeThisTurn += qMax<qint64>(1, timer.elapsed());
}

void ChatsForm::insertPendingTabs() {
    QElapsedTimer timer;
    timer.start();
    QTabWidget* tabs = mp_ui->chatTabControl;
    QTabBar* bar = tabs->tabBar();
    // A hidden bar leaves its layout for later, to once at the end of the slice.
    const bool shown = tabs->isVisible();
    QPointer<QWidget> focus = QApplication::focusWidget();
    const bool focusInside = focus && tabs->isAncestorOf(focus);
    if (shown)
        tabs->hide();
    // A close button still lays out every tab that has one, shaping its title, even on a hidden
    // bar; a blank title is shaped in no time. The slice's tabs go in with every title blank, and
    // the titles come back once at the end, which a hidden bar only notes.
    QVector<QString> titles;
    titles.reserve(bar->count() + m_pendingTabs.size());
    for (int i = 0; i < bar->count(); ++i) {
        titles.append(bar->tabText(i));
        bar->setTabText(i, QString());
    }
    while (!m_pendingTabs.isEmpty() && timer.elapsed() < kTabSliceMs) {
        const auto tab = m_pendingTabs.takeFirst();
        if (!tab.first)
            continue;
        insertChatTab(tab.first, QString());
        titles.append(TabText(tab.second));
    }
    // The slice only added tabs at the end: each title goes back to its place.
    for (int i = 0; i < bar->count() && i < titles.size(); ++i)
        bar->setTabText(i, titles[i]);
    if (shown) {
        tabs->show();
        if (focusInside && focus && focus->isVisible())
            focus->setFocus(Qt::OtherFocusReason);
    }
    if (!m_pendingTabs.isEmpty())
        QTimer::singleShot(0, this, &ChatsForm::insertPendingTabs);
}

bool ChatsForm::insertNowIfPending(ChatForm* ip_form) {
    for (int i = 0; i < m_pendingTabs.size(); ++i) {
        if (m_pendingTabs[i].first != ip_form)
            continue;
        const QString user = m_pendingTabs.takeAt(i).second;
        insertChatTab(ip_form, TabText(user));
        return true;
    }
    return false;
}

void ChatsForm::setTabIcon(const Item& i_user, bool i_online) {
    ChatForm* form = ChatForm::FromItem(i_user.hasItem("user_chat_widget"));
    if (!form)
        return;
    // A repeated report changes nothing.
    const auto known = m_tabOnline.find(form);
    if (known != m_tabOnline.end() && known.value() == i_online)
        return;
    QTabWidget* tabs = mp_ui->chatTabControl;
    const int index = tabs->indexOf(form);
    if (index < 0)
        return;
    tabs->setTabIcon(index, StatusIcon(i_online));
    m_tabOnline.insert(form, i_online);
}

void ChatsForm::OnUserOnline(Item i_user) {
    setTabIcon(i_user, true);
}

void ChatsForm::OnUserOffline(Item i_user) {
    setTabIcon(i_user, false);
}
