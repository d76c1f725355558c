/*
 * Stores private messages and keeps one row per partner, the latest conversation first. The
 * constructor builds the rows from the store with fill(); afterwards the server's signals go
 * through record(), which stores the message, lifts the partner's row with topRow() and trims old
 * messages with keepNewest(). A row and its user find each other through a "message_list_node"
 * item whose value is the row's address, while m_rows holds the addresses that are live. Item,
 * m_rows entry and row must therefore be made and removed together.
 */
#include "views/chat/MessageListForm.h"

#include "platform/Dialogs.h"
#include "server/Server.h"
#include "store/Clock.h"
#include "store/Data.h"
#include "store/GlobalSettings.h"
#include "store/ItemSet.h"
#include "store/Type.h"
#include "ui_MessageListForm.h"
#include "views/chat/ChatLine.h"
#include "views/chat/ChatsForm.h"
#include "views/users/UserMenuOptions.h"
#include "widgets/ActionSetToolBar.h"

#include <QHeaderView>
#include <QIcon>
#include <QMenu>
#include <QSignalBlocker>
#include <QTreeWidget>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

const char kNode[] = "message_list_node";

// Whether message a is newer than b: by stored time, then by the later number for the same second.
struct Newest {
    Item message;
    Item user;
    quint64 time = 0;
    quint64 number = 0;
    // With times 100 and 100 and numbers 7 and 9, the message numbered 9 is newer; with times 101
    // and 100 the numbers are not looked at.
    bool newerThan(const Newest& i_other) const {
        return time != i_other.time ? time > i_other.time : number > i_other.number;
    }
};

// Columns 0 and 2 of a row: the message's time and "[speaker] text".
void ShowOnRow(QTreeWidgetItem* ip_row, quint64 i_time, const QString& i_speaker, const QString& i_text) {
    // A row that is not in a tree yet has none to quiet or repaint; QSignalBlocker accepts the
    // null. fill() relies on this when it writes its rows before inserting them.
    QTreeWidget* tree = ip_row->treeWidget();
    {
        // The cells are written with the model quiet, so the view does not measure the row again
        // per write; one repaint follows.
        const QSignalBlocker quiet(tree ? tree->model() : nullptr);
        ip_row->setText(0, LongChatTimeOf(static_cast<qint64>(i_time)));
        ip_row->setText(2, DisplayText(QLatin1Char('[') + i_speaker + QLatin1String("] ") + i_text));
    }
    if (tree)
        tree->viewport()->update();
}

// Who is shown speaking a stored message: the partner for a received one, else the local user.
QString SpeakerOf(const Item& i_message, const QString& i_partner) {
    // Any direction other than "from" counts as sent by the local user.
    const bool received = i_message.hasItem("private_message_direction").asString() == QLatin1String("from");
    return received ? i_partner : PeekGlobal("username").asString();
}

} // namespace

MessageListForm::MessageListForm(QWidget* ip_parent, const ChatServices& i_services)
    : QWidget(ip_parent), mp_ui(new Ui::MessageListForm), mp_server(i_services.server),
      mp_chats(i_services.chats) {
    mp_ui->setupUi(this);
    QTreeWidget* list = mp_ui->messageList;
    list->setColumnCount(3);
    list->setHeaderLabels({QString(), "User", QString()});
    list->setColumnWidth(0, 150);
    list->setColumnWidth(1, 200);
    list->header()->setStretchLastSection(true);
    list->header()->setSectionsMovable(false);
    // The order is kept by hand: with sorting on, a row inserted at 0 would not stay there.
    list->setSortingEnabled(false);
    // The view takes one row's height for all of them instead of measuring each, which matters
    // with many partners.
    list->setUniformRowHeights(true);
    list->setRootIsDecorated(false);
    // Without a server the stored conversations are still listed; only new messages and the
    // tracking in newRow() are missing.
    if (mp_server) {
        connect(mp_server, &Server::PrivateChat, this, &MessageListForm::OnPrivateChat);
        connect(mp_server, &Server::PrivateChatSent, this, &MessageListForm::OnPrivateChatSent);
    }
    fill();
    connect(list, &QTreeWidget::itemDoubleClicked, this, &MessageListForm::OnItemDoubleClicked);
    connect(list, &QWidget::customContextMenuRequested, this, &MessageListForm::OnContextMenuRequested);
    if (i_services.actions) {
        i_services.actions->registerWidget(this, "user_chat_list");
        connect(i_services.actions, &ActionSetToolBar::actionTriggered, this,
                &MessageListForm::OnActionBarTriggered);
    }
}

// Only the node items are removed, the messages stay stored. The tree still exists at this point,
// because QWidget's destructor deletes the child widgets after this body has run.
MessageListForm::~MessageListForm() {
    // The rows go with the tree; their items must not outlive them.
    if (d.hasType(kNode))
        for (QTreeWidgetItem* row : m_rows)
            d[kNode]->hasItem(Value(row)).remove();
}

// Each row is built once, from its partner's newest message, and all rows go in together. Each
// partner's messages are read through the user's own join.
void MessageListForm::fill() {
    if (!d.hasType("private_message") || !d.hasType("user"))
        return;
    std::vector<Newest> order;
    for (const Item& user : d["user"]->items()) {
        Newest best;
        // One pass finds the newest message without sorting the partner's whole history. For the
        // pairs of time and number (50, 3), (80, 4), (80, 6), best moves through all three and
        // ends at (80, 6).
        for (const Item& message : user.items("private_message")) {
            const quint64 time = message.hasItem("private_message_time").asUInt64();
            const quint64 number = message.asUInt64();
            // The number only settles a tie.
            if (best.message.isNull() || time > best.time || (time == best.time && number > best.number)) {
                best.message = message;
                best.time = time;
                best.number = number;
            }
        }
        // A user without stored messages gets no row.
        if (best.message.isNull())
            continue;
        best.user = user;
        order.push_back(best);
    }
    // Newest first, since the rows are appended in this order and the top row must be the latest
    // conversation.
    std::sort(order.begin(), order.end(), [](const Newest& a, const Newest& b) { return a.newerThan(b); });
    QList<QTreeWidgetItem*> rows;
    rows.reserve(static_cast<int>(order.size()));
    for (const Newest& entry : order) {
        QTreeWidgetItem* row = newRow(entry.user);
        ShowOnRow(row, entry.time, SpeakerOf(entry.message, entry.user.asString()),
                  entry.message.hasItem("private_message_text").asString());
        rows << row;
    }
    mp_ui->messageList->addTopLevelItems(rows);
}

// Makes a row outside the tree and registers it twice, in m_rows and as a store item joined to the
// user. The caller must insert it into the list, which then owns it.
QTreeWidgetItem* MessageListForm::newRow(Item i_user) {
    QTreeWidgetItem* row = new QTreeWidgetItem;
    const QString name = i_user.asString();
    row->setText(1, DisplayText(name));
    m_rows.insert(row);
    i_user.connect(d[kNode]->newItem(Value(row)));
    if (mp_server)
        mp_server->TrackUser(name);
    return row;
}

QTreeWidgetItem* MessageListForm::rowOf(const QString& i_user) const {
    if (!d.hasType("user") || !d.hasType(kNode))
        return nullptr;
    // The address from the store is only compared by contains(), not followed, so one that is no
    // longer live ends as null.
    QTreeWidgetItem* row = d["user"]->hasItem(Value(i_user)).hasItem(kNode).asPtr<QTreeWidgetItem>();
    return m_rows.contains(row) ? row : nullptr;
}

// Shows a message that is already in the store: unlike record() it stores nothing and trims
// nothing. A message without a user is ignored.
void MessageListForm::AddMessageToList(Item i_message) {
    Item user = i_message.hasItem("user");
    if (user.isNull())
        return;
    const QString name = user.asString();
    ShowOnRow(topRow(user), i_message.hasItem("private_message_time").asUInt64(), SpeakerOf(i_message, name),
              i_message.hasItem("private_message_text").asString());
}

QTreeWidgetItem* MessageListForm::topRow(Item i_user) {
    QTreeWidget* list = mp_ui->messageList;
    QTreeWidgetItem* row = i_user.hasItem(kNode).asPtr<QTreeWidgetItem>();
    if (row && m_rows.contains(row)) {
        const int index = list->indexOfTopLevelItem(row);
        // A row already on top is left alone, as when the same partner keeps writing. Any other
        // row is taken out and put back, which keeps the same object and so its node item and
        // m_rows entry valid.
        if (index > 0) {
            // Taking the row out drops its selection.
            const bool selected = row->isSelected();
            list->takeTopLevelItem(index);
            list->insertTopLevelItem(0, row);
            if (selected)
                row->setSelected(true);
        }
    } else {
        row = newRow(i_user);
        list->insertTopLevelItem(0, row);
    }
    return row;
}

// The one way a new message enters the store from here. i_direction is "from" or "to", and i_time
// is in seconds since the epoch.
void MessageListForm::record(const QString& i_user, const QString& i_text, qint64 i_time,
                             const char* i_direction) {
    Item message = d["private_message"]->newItem();
    // User, time, text and direction are items of their own, joined to the message. fill() and
    // AddMessageToList() read these same joins back, so the type names have to agree with theirs.
    Item user = d["user"]->item(Value(i_user));
    Item time = d["private_message_time"]->item(Value(QString::number(i_time)));
    message.connect(user);
    message.connect(time);
    message.connect(d["private_message_text"]->item(Value(i_text)));
    message.connect(d["private_message_direction"]->item(Value(i_direction)));
    // AddMessageToList's row, from what is known here rather than read back.
    const bool received = std::strcmp(i_direction, "from") == 0;
    ShowOnRow(topRow(user), time.asUInt64(), received ? i_user : PeekGlobal("username").asString(), i_text);
    // Trimmed last, when the new message is joined to the user and is counted with the others.
    keepNewest(user);
}

// With kKeptMessages at 20000, nothing happens up to 22000 messages. The 22001st leads to one sort
// with an excess of 2001, which brings the partner back to 20000; the next sort is again 2001
// messages away.
void MessageListForm::keepNewest(Item i_user) {
    // Past the bound by a tenth, the oldest tenth goes in one step, so a message costs no sort.
    if (i_user.itemCount("private_message") <= static_cast<quint64>(kKeptMessages + kKeptMessages / 10))
        return;
    QList<Item> messages = i_user.items("private_message").sortNumericBy("private_message_time", true);
    const int excess = messages.size() - kKeptMessages;
    if (excess <= 0)
        return;
    for (int i = 0; i < excess; ++i)
        messages[i].remove();
}

void MessageListForm::OnPrivateChat(QString i_user, QString i_chat, time_t i_time, bool) {
    record(i_user, i_chat, static_cast<qint64>(i_time), "from");
}

// The signal carries no time, so the local clock gives it, in whole seconds like the time_t of a
// received message.
void MessageListForm::OnPrivateChatSent(QString i_user, QString i_chat) {
    record(i_user, i_chat, Clock::Now().toSecsSinceEpoch(), "to");
}

// The reverse of rowOf(). A null string says that the row has no user in the store; the callers
// test for it with isNull().
QString MessageListForm::userOf(QTreeWidgetItem* ip_row) const {
    if (!d.hasType(kNode))
        return QString();
    const Item user = d[kNode]->hasItem(Value(ip_row)).hasItem("user");
    return user.isNull() ? QString() : user.asString();
}

void MessageListForm::OnItemDoubleClicked(QTreeWidgetItem* ip_row) {
    const QString user = userOf(ip_row);
    if (!user.isNull() && mp_chats)
        mp_chats->OpenChatForm(user);
}

void MessageListForm::OnContextMenuRequested(QPoint i_point) {
    // The menu acts on the selection, not on the row under the pointer; with nothing selected
    // there is no menu.
    const QList<QTreeWidgetItem*> selected = mp_ui->messageList->selectedItems();
    if (selected.isEmpty())
        return;
    QMenu menu;
    QAction* remove =
        menu.addAction(QIcon(":/icons/delete_icon"),
                       selected.size() == 1 ? tr("Remove chat from list") : tr("Remove chats from list"));
    connect(remove, &QAction::triggered, this, &MessageListForm::OnRemoveChatFromList);
    UserMenuOptions* options = nullptr;
    if (selected.size() == 1) {
        // The per-user entries bring their own separator.
        const QString user = userOf(selected.first());
        if (!user.isNull())
            options = new UserMenuOptions(&menu, user, this);
    }
    // exec() returns only after the menu has closed, so options lives as long as its entries can
    // be chosen. The position arrives in viewport coordinates, hence the mapping through the
    // viewport.
    menu.exec(mp_ui->messageList->viewport()->mapToGlobal(i_point));
    if (options)
        options->deleteLater();
}

void MessageListForm::OnRemoveChatFromList() {
    const QList<QTreeWidgetItem*> selected = mp_ui->messageList->selectedItems();
    if (selected.isEmpty())
        return;
    // Several rows are confirmed once, together; a single one is confirmed by its user's name in
    // the loop below.
    if (selected.size() > 1 &&
        Dialogs::Obj()->question(nullptr, tr("Remove chat?"),
                                 tr("Are you sure you want to remove all selected chats?"),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    for (QTreeWidgetItem* row : selected) {
        Item node = d[kNode]->hasItem(Value(row));
        Item user = node.hasItem("user");
        // A single row without a user is left in place, while in a larger selection such a row is
        // still removed.
        if (selected.size() == 1) {
            if (user.isNull())
                continue;
            if (Dialogs::Obj()->question(
                    nullptr, tr("Remove chat?"),
                    tr("Are you sure you want to remove your chat with %1?").arg(user.asString()),
                    QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
                continue;
        }
        // The messages are reached through the user, and the user through the node, so the node
        // may go only after both have been used.
        if (user.isNotNull())
            user.items("private_message").remove();
        node.remove();
        // The address leaves m_rows before the row is deleted, so that no dead row passes the
        // check in rowOf() or topRow(). Deleting the row also takes it out of the tree.
        m_rows.remove(row);
        delete row;
    }
}

void MessageListForm::OnActionBarTriggered(QWidget* ip_widget, QString i_action) {
    // The signal names the widget it is meant for; actions for other widgets and other actions of
    // this one are ignored.
    if (ip_widget != this || i_action != QLatin1String("remove_all_chats"))
        return;
    if (Dialogs::Obj()->question(nullptr, tr("Remove all chats?"),
                                 tr("Are you sure you want to remove ALL of your chats?"),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    // This empties the whole type, so messages without a row here go as well. The addresses are
    // dropped from the store and from m_rows before clear() deletes the rows they point to.
    d["private_message"]->removeAllItems();
    d[kNode]->removeAllItems();
    m_rows.clear();
    mp_ui->messageList->clear();
}
