#include "views/chat/ChatsForm.h"

#include "server/Server.h"
#include "store/Data.h"
#include "store/DataSaver.h"
#include "store/EventHandler.h"
#include "store/PathNode.h"
#include "store/TypeDeclarations.h"
#include "ui_ChatsForm.h"
#include "views/chat/ChatForm.h"
#include "views/chat/ChatLogger.h"
#include "views/chat/MessageListForm.h"
#include "widgets/FocusHelpers.h"

#include <QIcon>
#include <QTabBar>

ChatsForm* chatsForm = nullptr;

namespace {

const char kOnlineIcon[] = ":/icons/online_icon";
const char kOfflineIcon[] = ":/icons/offline_icon";

QString TabText(const QString& i_user) {
    return QString(i_user).replace('&', "&&");
}

} // namespace

ChatsForm::ChatsForm(QWidget* parent) : QWidget(parent), mp_ui(new Ui::ChatsForm) {
    mp_ui->setupUi(this);
    chatsForm = this;
    QTabWidget* tabs = mp_ui->chatTabControl;
    tabs->setElideMode(Qt::ElideNone);
    tabs->setUsesScrollButtons(true);
    tabs->setTabsClosable(true);
    tabs->setMovable(true);
    connect(tabs, &QTabWidget::tabCloseRequested, this, &ChatsForm::OnChatTabClosed);
}

ChatsForm::~ChatsForm() {
    // The tabs go first, while the page they reach through chatsForm still stands.
    delete mp_ui->chatTabControl;
    if (chatsForm == this)
        chatsForm = nullptr;
}

void ChatsForm::init(const ChatServices& i_services) {
    m_services = i_services;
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
    tabs->addTab(form, QIcon(user.isConnected("is_online") ? kOnlineIcon : kOfflineIcon), TabText(i_user));
    if (m_services.server)
        m_services.server->TrackUser(i_user);
    return form;
}

void ChatsForm::OpenChatForm(QString i_user) {
    ChatForm* form = GetChatForm(i_user);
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

void ChatsForm::setTabIcon(const Item& i_user, const char* i_icon) {
    ChatForm* form = ChatForm::FromItem(i_user.hasItem("user_chat_widget"));
    if (!form)
        return;
    QTabWidget* tabs = mp_ui->chatTabControl;
    const int index = tabs->indexOf(form);
    if (index >= 0)
        tabs->setTabIcon(index, QIcon(i_icon));
}

void ChatsForm::OnUserOnline(Item i_user) {
    setTabIcon(i_user, kOnlineIcon);
}

void ChatsForm::OnUserOffline(Item i_user) {
    setTabIcon(i_user, kOfflineIcon);
}
