#include "views/chat/RoomForm.h"

#include "store/Data.h"
#include "store/TextHelpers.h"
#include "ui_RoomForm.h"
#include "views/chat/ChatsForm.h"
#include "views/chat/QRoomUserListItemWidget.h"
#include "views/users/UserMenuOptions.h"
#include "views/users/UserNoteDialog.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QMenu>

#include <algorithm>

namespace {

constexpr int kFlagColumn = 1;
constexpr int kUserColumn = 2;
constexpr int kNoteColumn = 3;
constexpr int kFilesColumn = 4;
constexpr int kSpeedColumn = 5;
const char kNoteIcon[] = ":/icons/note_icon";
// Marks a row whose user left before the row was listed.
constexpr int kDroppedRole = Qt::UserRole;
// How long one turn may spend giving new rows their cells.
constexpr qint64 kFillSliceMs = 8;

// A code of letters only names a flag: nothing else from the server becomes a resource path.
bool IsFlagCode(const QString& i_code) {
    if (i_code.size() > 3)
        return false;
    for (const QChar c : i_code)
        if (!(c >= QLatin1Char('a') && c <= QLatin1Char('z')) &&
            !(c >= QLatin1Char('A') && c <= QLatin1Char('Z')))
            return false;
    return true;
}

// One icon per path for every tab: a room of thousands shares a few dozen flags.
QIcon FlagIcon(const QString& i_countryCode) {
    if (!IsFlagCode(i_countryCode))
        return QIcon();
    static QHash<QString, QIcon> icons;
    const QString path = i_countryCode.isEmpty() ? QStringLiteral(":/icons/cat_icon")
                                                 : ":/resources/flags/" + i_countryCode.toLower() + ".png";
    auto found = icons.constFind(path);
    if (found == icons.constEnd())
        found = icons.insert(path, QFile::exists(path) ? QIcon(path) : QIcon());
    return *found;
}

// Country codes are few: rows with the same code share one folded copy. The codes kept are
// bounded, whatever the server sends.
QString FoldedCountry(const QString& i_code) {
    static QHash<QString, QString> folded;
    auto found = folded.constFind(i_code);
    if (found != folded.constEnd())
        return *found;
    const QString result = i_code.toCaseFolded();
    if (i_code.size() <= 3 && folded.size() < 1024)
        folded.insert(i_code, result);
    return result;
}

bool IsDropped(const QTreeWidgetItem* ip_row) {
    return ip_row->data(kUserColumn, kDroppedRole).toBool();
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
    // A join answer brings thousands in one turn: the row only takes its name here, its cells
    // come with the update, which adds a burst's rows in one step.
    auto* row = new QRoomUserListItemWidget;
    row->setText(kUserColumn, name);
    m_rows.insert(name, row);
    m_pending.push_back(row);
    scheduleUserListUpdate();
}

void RoomForm::OnUserRemoved(Item i_user) {
    QRoomUserListItemWidget* row = m_rows.take(i_user.asString());
    if (!row)
        return;
    if (row->treeWidget())
        delete row;
    else
        row->setData(kUserColumn, kDroppedRole, true);
    scheduleUserListUpdate();
}

bool RoomForm::fillRow(QRoomUserListItemWidget* ip_row) {
    if (IsDropped(ip_row))
        return false;
    const QString name = ip_row->text(kUserColumn);
    const Item user = d["user"]->hasItem(Value(name));
    if (user.isNull() || !user.isConnected(m_roomItem)) {
        if (m_rows.value(name) == ip_row)
            m_rows.remove(name);
        return false;
    }
    const QString country = user.hasItem("country_code").asString();
    const int files = user.hasItem("shared_file_count").asInt();
    const int speed = user.hasItem("average_download_speed").asInt();
    const bool note = HasNote(user);
    RoomUserKey key;
    key.foldedName = name.toCaseFolded();
    key.foldedCountry = FoldedCountry(country);
    key.note = note;
    key.files = files;
    key.speed = speed;
    ip_row->setKey(key);

    // The room's one link of each kind, asked for the user.
    const bool owner = m_roomItem.hasItem("room_owner").isConnected(user);
    if (owner || m_roomItem.hasItem("room_operators").isConnected(user)) {
        QFont font = ip_row->font(kUserColumn);
        font.setWeight(75);
        font.setUnderline(owner);
        ip_row->setFont(kUserColumn, font);
    }
    ip_row->setIcon(kFlagColumn, FlagIcon(country));
    ip_row->setText(kFilesColumn, CommafyNumber(files));
    const double kilobytes = speed / 1024.0;
    if (kilobytes != 0)
        ip_row->setText(kSpeedColumn, QString::number(kilobytes, 'f', 1));
    if (note)
        ip_row->setIcon(kNoteColumn, NoteIcon());
    return true;
}

void RoomForm::scheduleUserListUpdate() {
    if (m_updatePending)
        return;
    m_updatePending = true;
    QMetaObject::invokeMethod(this, &RoomForm::updateUserList, Qt::QueuedConnection);
}

void RoomForm::updateUserList() {
    m_updatePending = false;
    QElapsedTimer slice;
    slice.start();
    for (; m_filled < m_pending.size(); ++m_filled) {
        if (slice.elapsed() >= kFillSliceMs) {
            // The rest in the next turn; what arrives meanwhile joins the same burst.
            scheduleUserListUpdate();
            return;
        }
        QRoomUserListItemWidget*& row = m_pending[m_filled];
        if (!fillRow(row)) {
            delete row;
            row = nullptr;
        }
    }
    std::vector<QRoomUserListItemWidget*> rows;
    rows.reserve(m_pending.size());
    for (QRoomUserListItemWidget* row : m_pending)
        if (row && !IsDropped(row))
            rows.push_back(row);
        else
            delete row;
    std::vector<QRoomUserListItemWidget*>().swap(m_pending);
    m_filled = 0;
    if (!rows.empty())
        insertRows(rows);
    m_roomItem += d["user_count"]->item(Value(static_cast<qulonglong>(m_roomItem.itemCount("user"))));
}

void RoomForm::insertRows(std::vector<QRoomUserListItemWidget*>& io_rows) {
    QTreeWidget* list = mp_ui->userList;
    const int count = list->topLevelItemCount();
    const int added = static_cast<int>(io_rows.size());
    // A few new rows are each put in their place.
    if (added * 8 < count) {
        for (QRoomUserListItemWidget* row : io_rows)
            placeRow(row);
        return;
    }
    list->setUpdatesEnabled(false);
    if (count == 0) {
        // A join answer: the rows sorted by their keys, users equal under the column in the
        // order they came, then added in one step.
        const int column = list->header()->sortIndicatorSection();
        const bool ascending = list->header()->sortIndicatorOrder() == Qt::AscendingOrder;
        std::stable_sort(io_rows.begin(), io_rows.end(),
                         [&](const QRoomUserListItemWidget* a, const QRoomUserListItemWidget* b) {
                             return ascending ? RoomUserLess(a->key(), b->key(), column)
                                              : RoomUserLess(b->key(), a->key(), column);
                         });
        list->addTopLevelItems(QList<QTreeWidgetItem*>(io_rows.begin(), io_rows.end()));
    } else {
        // Many beside many: behind the rest, then one stable sort of the whole list.
        list->addTopLevelItems(QList<QTreeWidgetItem*>(io_rows.begin(), io_rows.end()));
        list->sortItems(list->header()->sortIndicatorSection(), list->header()->sortIndicatorOrder());
    }
    list->setUpdatesEnabled(true);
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
    if (list->header()->sortIndicatorSection() == kNoteColumn && row->treeWidget()) {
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
