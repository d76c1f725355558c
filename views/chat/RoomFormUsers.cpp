#include "views/chat/RoomForm.h"

#include "store/Data.h"
#include "store/TextHelpers.h"
#include "ui_RoomForm.h"
#include "views/chat/ChatsForm.h"
#include "views/chat/QRoomUserListItemWidget.h"
#include "views/users/UserMenuOptions.h"
#include "views/users/UserNoteDialog.h"

#include <QFile>
#include <QHeaderView>
#include <QMenu>

namespace {

constexpr int kFlagColumn = 1;
constexpr int kUserColumn = 2;
constexpr int kNoteColumn = 3;
constexpr int kFilesColumn = 4;
constexpr int kSpeedColumn = 5;
const char kNoteIcon[] = ":/icons/note_icon";

// One icon per path for every tab: a room of thousands shares a few dozen flags.
QIcon FlagIcon(const QString& i_countryCode) {
    static QHash<QString, QIcon> icons;
    const QString path = i_countryCode.isEmpty() ? QStringLiteral(":/icons/cat_icon")
                                                 : ":/resources/flags/" + i_countryCode.toLower() + ".png";
    auto found = icons.constFind(path);
    if (found == icons.constEnd())
        found = icons.insert(path, QFile::exists(path) ? QIcon(path) : QIcon());
    return *found;
}

const QIcon& NoteIcon() {
    static const QIcon icon(kNoteIcon);
    return icon;
}

bool HasNote(const Item& i_user) {
    return d.hasType("user_note") && i_user.isConnected("user_note");
}

} // namespace

QRoomUserListItemWidget* RoomForm::rowOf(const Item& i_user) const {
    return m_rows.value(i_user.asString(), nullptr);
}

void RoomForm::OnUserAdded(Item i_user) {
    const QString name = i_user.asString();
    if (m_rows.contains(name))
        return;
    // Out of the list until the update, which adds a burst's rows in one step.
    QRoomUserListItemWidget* row = new QRoomUserListItemWidget;
    const QString country = i_user.hasItem("country_code").asString();
    const int files = i_user.hasItem("shared_file_count").asInt();
    const int speed = i_user.hasItem("average_download_speed").asInt();
    const bool note = HasNote(i_user);
    RoomUserKey key;
    key.foldedName = name.toCaseFolded();
    key.foldedCountry = country.toCaseFolded();
    key.note = note;
    key.files = files;
    key.speed = speed;
    row->setKey(key);

    row->setText(kUserColumn, name);
    // The room's one link of each kind, asked for the user: a join answer asks this per row.
    const bool owner = m_roomItem.hasItem("room_owner").isConnected(i_user);
    if (owner || m_roomItem.hasItem("room_operators").isConnected(i_user)) {
        QFont font = row->font(kUserColumn);
        font.setWeight(75);
        font.setUnderline(owner);
        row->setFont(kUserColumn, font);
    }
    row->setIcon(kFlagColumn, FlagIcon(country));
    row->setText(kFilesColumn, CommafyNumber(files));
    const double kilobytes = speed / 1024.0;
    if (kilobytes != 0)
        row->setText(kSpeedColumn, QString::number(kilobytes, 'f', 1));
    if (note)
        row->setIcon(kNoteColumn, NoteIcon());
    m_rows.insert(name, row);
    m_unplaced.insert(row);
    scheduleUserListUpdate();
}

void RoomForm::OnUserRemoved(Item i_user) {
    QRoomUserListItemWidget* row = m_rows.take(i_user.asString());
    if (!row)
        return;
    m_unplaced.remove(row);
    delete row;
    scheduleUserListUpdate();
}

void RoomForm::scheduleUserListUpdate() {
    if (m_updatePending)
        return;
    m_updatePending = true;
    QMetaObject::invokeMethod(this, &RoomForm::updateUserList, Qt::QueuedConnection);
}

void RoomForm::updateUserList() {
    m_updatePending = false;
    QTreeWidget* list = mp_ui->userList;
    const int count = list->topLevelItemCount();
    const int unplaced = m_unplaced.size();
    if (unplaced > 0) {
        // Many new rows (a join answer) join the list at once and are sorted with the rest; a few
        // are each put in their place.
        if (unplaced * 8 >= count) {
            QList<QTreeWidgetItem*> rows;
            rows.reserve(unplaced);
            for (QRoomUserListItemWidget* row : qAsConst(m_unplaced))
                rows << row;
            list->addTopLevelItems(rows);
            list->sortItems(list->header()->sortIndicatorSection(), list->header()->sortIndicatorOrder());
        } else {
            for (QRoomUserListItemWidget* row : qAsConst(m_unplaced))
                placeRow(row);
        }
        m_unplaced.clear();
    }
    m_roomItem += d["user_count"]->item(Value(static_cast<qulonglong>(m_roomItem.itemCount("user"))));
}

void RoomForm::placeRow(QRoomUserListItemWidget* ip_row) {
    QTreeWidget* list = mp_ui->userList;
    const int column = list->header()->sortIndicatorSection();
    const bool ascending = list->header()->sortIndicatorOrder() == Qt::AscendingOrder;
    auto before = [&](const RoomUserKey& a, const RoomUserKey& b) {
        return ascending ? RoomUserLess(a, b, column) : RoomUserLess(b, a, column);
    };
    int low = 0;
    int high = list->topLevelItemCount();
    while (low < high) {
        const int middle = (low + high) / 2;
        const auto* other = static_cast<QRoomUserListItemWidget*>(list->topLevelItem(middle));
        if (before(ip_row->key(), other->key()))
            high = middle;
        else
            low = middle + 1;
    }
    list->insertTopLevelItem(low, ip_row);
}

void RoomForm::onSortIndicatorChanged(int i_column, Qt::SortOrder i_order) {
    mp_ui->userList->sortItems(i_column, i_order);
}

void RoomForm::setOperatorWeight(const Item& i_user, int i_weight) {
    QRoomUserListItemWidget* row = rowOf(i_user);
    if (!row)
        return;
    QFont font = row->font(kUserColumn);
    font.setWeight(i_weight);
    row->setFont(kUserColumn, font);
}

void RoomForm::OnOperatorAdded(Item i_user) {
    setOperatorWeight(i_user, 75);
}

void RoomForm::OnOperatorRemoved(Item i_user) {
    setOperatorWeight(i_user, 50);
}

void RoomForm::setNoteIcon(const Item& i_user, bool i_note) {
    QRoomUserListItemWidget* row = rowOf(i_user);
    if (!row)
        return;
    row->setIcon(kNoteColumn, i_note ? NoteIcon() : QIcon());
    RoomUserKey key = row->key();
    key.note = i_note;
    row->setKey(key);
    // Sorted by notes, the row moves to its new place; a row not yet placed waits for the update.
    QTreeWidget* list = mp_ui->userList;
    if (list->header()->sortIndicatorSection() == kNoteColumn && !m_unplaced.contains(row)) {
        list->takeTopLevelItem(list->indexOfTopLevelItem(row));
        placeRow(row);
    }
}

void RoomForm::OnUserNoteChanged(Item i_user) {
    setNoteIcon(i_user, true);
}

void RoomForm::OnUserNoteRemoved(Item i_user) {
    setNoteIcon(i_user, false);
}

// ---- Clicks and the menu ----

void RoomForm::OnUserItemClicked(QTreeWidgetItem* ip_item, int i_column) {
    if (!ip_item || i_column != kNoteColumn)
        return;
    if (!HasNote(d["user"]->hasItem(Value(ip_item->text(kUserColumn)))))
        return;
    UserNoteDialog::GetDialog(ip_item->text(kUserColumn))->show();
}

void RoomForm::OnUserItemDoubleClicked(QTreeWidgetItem* ip_item, int) {
    if (ip_item && mp_chats)
        mp_chats->OpenChatForm(ip_item->text(kUserColumn));
}

void RoomForm::OnUserListContextMenuRequested(QPoint i_point) {
    QTreeWidgetItem* row = mp_ui->userList->itemAt(i_point);
    if (!row)
        return;
    QMenu menu;
    UserMenuOptions options(&menu, row->text(kUserColumn), nullptr);
    menu.exec(mp_ui->userList->viewport()->mapToGlobal(i_point));
}
