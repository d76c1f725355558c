/*
 * Sends one text to the users covered by a chosen target. GetUsers() turns the index of the target
 * box into users; it runs to fill the visible list and again at sending, so the request goes to
 * those who match at that moment, not to the names on show. Indexes 0 and 1 are fixed targets and
 * higher ones are groups, so the order of insertion in the constructor and the tests in GetUsers()
 * must agree.
 */
#include "views/chat/MessageUsersDialog.h"

#include "server/Server.h"
#include "store/Data.h"
#include "store/Type.h"
#include "ui_MessageUsersDialog.h"

#include <algorithm>

MessageUsersDialog* messageUsersDialog = nullptr;

namespace {

// The "user" items joined to any item of the type.
void AddUsersOf(const char* i_type, ItemSet& o_users) {
    if (Type* type = d.hasType(i_type))
        for (const Item& joined : type->items())
            for (const Item& user : joined.items("user"))
                o_users.insert(user);
}

QStringList SortedNames(const ItemSet& i_users) {
    QStringList names;
    names.reserve(static_cast<int>(i_users.size()));
    for (const Item& user : i_users)
        names << user.asString();
    // Names that differ only in case compare as equal: both are kept, in no fixed order between
    // them.
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return names;
}

} // namespace

MessageUsersDialog::MessageUsersDialog(Server* ip_server, QWidget* parent)
    : QDialog(parent), mp_ui(new Ui::MessageUsersDialog), mp_server(ip_server) {
    messageUsersDialog = this;
    mp_ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    mp_ui->targetBox->addItem(tr("All User List Users"));
    mp_ui->targetBox->addItem(tr("Downloading Users"));
    // Called directly, because the index became 0 with the first addItem, before the signal below
    // is connected.
    PopulateUserList();
    connect(mp_ui->targetBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &MessageUsersDialog::OnTargetIndexChanged);
    connect(mp_ui->sendButton, &QPushButton::clicked, this, &MessageUsersDialog::OnSendMessageClicked);
    if (Type* groups = d.hasType("user_list_group")) {
        QStringList names;
        for (const Item& group : groups->items())
            names << group.asString();
        std::sort(names.begin(), names.end(),
                  [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        // The bare name travels as item data, since the shown text has a prefix: "group: friends"
        // carries "friends", which GetUsers() looks up.
        for (const QString& name : names)
            mp_ui->targetBox->addItem(tr("group: ") + name, name);
    }
}

MessageUsersDialog::~MessageUsersDialog() {
    // Deletion on close is deferred, so a new dialog may have taken the pointer before this one is
    // destroyed.
    if (messageUsersDialog == this)
        messageUsersDialog = nullptr;
}

ItemSet MessageUsersDialog::GetUsers() {
    ItemSet users;
    const int index = mp_ui->targetBox->currentIndex();
    if (index == 0) {
        AddUsersOf("in_user_list", users);
    } else if (index == 1) {
        // From the uploads, so the work follows their number, not that of every online user.
        ItemSet uploading;
        AddUsersOf("upload_entry", uploading);
        for (const Item& user : uploading)
            if (user.isConnected("is_online"))
                users.insert(user);
    } else if (index > 1) {
        Type* groups = d.hasType("user_list_group");
        // A group that was removed after the box was filled gives a null item and so no users.
        const Item group =
            groups ? groups->hasItem(Value(mp_ui->targetBox->itemData(index).toString())) : Item();
        if (group.isNotNull())
            for (const Item& listed : group.items("in_user_list"))
                for (const Item& user : listed.items("user"))
                    users.insert(user);
    }
    return users;
}

void MessageUsersDialog::PopulateUserList() {
    const QStringList names = SortedNames(GetUsers());
    // Updates are held back so that the emptied list is not painted before it is filled again.
    mp_ui->userList->setUpdatesEnabled(false);
    mp_ui->userList->clear();
    mp_ui->userList->addItems(names);
    mp_ui->userList->setUpdatesEnabled(true);
}

void MessageUsersDialog::OnTargetIndexChanged(int) {
    PopulateUserList();
}

void MessageUsersDialog::OnSendMessageClicked() {
    QString text = mp_ui->messageEdit->toPlainText().trimmed();
    if (text.isEmpty())
        return;
    // Offline the server connection would drop the request while the dialog reported it sent.
    if (!mp_server || !mp_server->isConnected()) {
        // The dialog stays open with its text, so the message can be sent once the connection is
        // back.
        mp_ui->statusLabel->setText(tr("Must be online to message users."));
        return;
    }
    // The text goes out as a single line: "a\nb" becomes "a b".
    text.replace("\n", " ");
    QStringList names = SortedNames(GetUsers());
    mp_server->MessageUsers(names, text);
    // With WA_DeleteOnClose set, closing also ends the dialog's life.
    close();
}
