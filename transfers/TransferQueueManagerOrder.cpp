#include "transfers/TransferQueueManager.h"

#include "store/ConnectionInfo.h"
#include "store/Data.h"
#include "store/GlobalSettings.h"
#include "store/ItemBody.h"
#include "store/ItemSet.h"
#include "store/Type.h"

#include <QTimer>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace {

qint64 OrderOf(const Item& i_entry, const char* i_type) {
    const Item order = i_entry.hasItem(i_type);
    return order.isNull() ? 0 : order.asString().toLongLong();
}

} // namespace

int TransferQueueManager::GetUserGroupDownloadPriority(const Item& i_user) {
    const Item listed = i_user.isNull() ? Item() : i_user.hasItem("in_user_list");
    if (listed.isNull())
        return 0;
    int priority = 0;
    for (const Item& group : listed.items("user_list_group")) {
        const Item value = group.hasItem("group_download_priority");
        if (value.isNotNull())
            priority = std::max(priority, value.asString().toInt());
    }
    return priority;
}

bool TransferQueueManager::UploadEntrySortCompare(const Item& i_a, const Item& i_b) {
    const Item userA = i_a.hasItem("user");
    const Item userB = i_b.hasItem("user");
    if (userA != userB) {
        const int priorityA = GetUserGroupDownloadPriority(userA);
        const int priorityB = GetUserGroupDownloadPriority(userB);
        if (priorityA != priorityB)
            return priorityA > priorityB;
        const bool privilegedA = userA.isNotNull() && userA.isConnected("is_privileged");
        const bool privilegedB = userB.isNotNull() && userB.isConnected("is_privileged");
        if (privilegedA != privilegedB)
            return privilegedA;
    }
    return OrderOf(i_a, "upload_order") < OrderOf(i_b, "upload_order");
}

void TransferQueueManager::OrderNewUpload(Item i_entry) {
    placeUpload(i_entry);
    writeUploadOrder();
}

void TransferQueueManager::placeUpload(Item i_entry) {
    syncOrderLine();
    // An entry placed again leaves its old place first, as if it had no number.
    m_orderLine.remove(i_entry);
    const Item user = i_entry.hasItem("user");
    const qint64 arrival = OrderOf(i_entry, "upload_order");

    if (lastOrderedUpload.isNotNull() && sortsBefore(lastOrderedUpload, i_entry)) {
        UploadOrderLine::Node* last = m_orderLine.find(lastOrderedUpload);
        if (last && last == m_orderLine.tail()) {
            // One past the end: no other number moves.
            UploadOrderLine::Node& node = m_orderLine.insertBefore(nullptr, i_entry, user, arrival);
            if (!m_orderLine.pending())
                writeOrderNumber(node, last->number + 1);
        } else {
            // The last placed entry is not at the end of the line (or not in it): its stored
            // number decides, and the new one goes where that number sorts.
            writeUploadOrder();
            const qint64 number = OrderOf(lastOrderedUpload, "effective_upload_order") + 1;
            writeOrderNumber(m_orderLine.insertNumbered(number, i_entry, user, arrival), number);
        }
        lastOrderedUpload = i_entry;
        indexUpload(i_entry);
        return;
    }
    if (m_orderLine.empty()) {
        writeOrderNumber(m_orderLine.insertBefore(nullptr, i_entry, user, arrival), 1);
        lastOrderedUpload = i_entry;
        indexUpload(i_entry);
        return;
    }

    // The new entry goes before the first entry it sorts ahead of (the line as numbered, which a
    // changed priority may have left unsorted). When it arrived after every entry of the line,
    // that is the first entry of a user who ranks below it: each user's first entry is looked at
    // once, with that user's rank read once.
    UploadOrderLine::Node* before = nullptr;
    if (arrival > m_orderLine.latestArrival()) {
        const std::pair<int, bool> rank = rankOf(user);
        for (const auto& owner : m_orderLine.users()) {
            UploadOrderLine::Node* first = *owner.second.begin();
            if (owner.first == user || (before && before->label < first->label))
                continue;
            const std::pair<int, bool> other = rankOf(owner.first);
            if (other.first < rank.first || (other.first == rank.first && rank.second && !other.second))
                before = first;
        }
    } else {
        before = m_orderLine.head();
        while (before && !UploadEntrySortCompare(i_entry, before->entry))
            before = before->next;
    }
    // The whole line is numbered from 1 again; the numbers are written once the burst is over or
    // when someone reads them.
    m_orderLine.insertBefore(before, i_entry, user, arrival);
    m_orderLine.renumberAll();
    indexUpload(i_entry);
    if (mp_orderWriteTimer && !mp_orderWriteTimer->isActive())
        mp_orderWriteTimer->start();
}

void TransferQueueManager::writeOrderNumber(UploadOrderLine::Node& io_node, qint64 i_number) {
    m_writingOrder = true;
    io_node.entry += mp_orderType->item(Value(QString::number(i_number)));
    m_writingOrder = false;
    io_node.number = i_number;
}

void TransferQueueManager::writeUploadOrder() {
    if (!m_orderLineTrusted) {
        syncOrderLine();
        return;
    }
    if (!m_orderLine.pending())
        return;
    m_writingOrder = true;
    m_orderLine.writeNumbers([this](UploadOrderLine::Node& io_node, qint64 i_number) {
        io_node.entry += mp_orderType->item(Value(QString::number(i_number)));
    });
    m_writingOrder = false;
}

void TransferQueueManager::syncOrderLine() {
    if (m_orderLineTrusted)
        return;
    // Numbers written by someone else win; the line's own pending ones are written around them.
    if (m_orderLine.pending()) {
        m_writingOrder = true;
        m_orderLine.writeNumbers(
            [this](UploadOrderLine::Node& io_node, qint64 i_number) {
                io_node.entry += mp_orderType->item(Value(QString::number(i_number)));
            },
            m_foreignNumbered);
        m_writingOrder = false;
    }
    m_foreignNumbered.clear();
    std::vector<UploadOrderLine::Numbered> ordered;
    for (const Item& number : mp_orderType->items()) {
        const qint64 value = number.asString().toLongLong();
        for (const Item& entry : number.items("upload_entry"))
            ordered.push_back({value, entry, entry.hasItem("user"), OrderOf(entry, "upload_order")});
    }
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a.number < b.number; });
    m_orderLine.rebuild(ordered);
    m_orderLineTrusted = true;
    for (const Item& entry : m_queuedUploads.entries())
        m_queuedUploads.moveTo(entry, static_cast<qint64>(m_orderLine.labelOf(entry)));
}

bool TransferQueueManager::sortsBefore(const Item& i_a, const Item& i_b) {
    const Item userA = i_a.hasItem("user");
    const Item userB = i_b.hasItem("user");
    if (userA != userB) {
        const std::pair<int, bool> rankA = rankOf(userA);
        const std::pair<int, bool> rankB = rankOf(userB);
        if (rankA.first != rankB.first)
            return rankA.first > rankB.first;
        if (rankA.second != rankB.second)
            return rankA.second;
    }
    return OrderOf(i_a, "upload_order") < OrderOf(i_b, "upload_order");
}

std::pair<int, bool> TransferQueueManager::rankOf(const Item& i_user) {
    if (!mp_privilegedType)
        mp_privilegedType = d.hasType("is_privileged");
    if (m_ranksFollowed) {
        const auto known = m_userRanks.find(i_user);
        if (known != m_userRanks.end())
            return known->second;
    }
    const std::pair<int, bool> rank{GetUserGroupDownloadPriority(i_user),
                                    i_user.isNotNull() && i_user.isConnected(mp_privilegedType)};
    if (m_ranksFollowed)
        m_userRanks.emplace(i_user, rank);
    return rank;
}

void TransferQueueManager::onRankChanged(ConnectionInfo) {
    m_userRanks.clear();
}

void TransferQueueManager::onOrderNumberJoined(ConnectionInfo i_info) {
    if (m_writingOrder)
        return;
    // A number joined or parted by anyone but the line itself: the line is read again from the
    // store before its next use. An entry's own removal has taken it out of the line already.
    const Item entry = i_info.partner;
    if (entry.isNull() || (entry.body()->removed && !m_orderLine.find(entry)))
        return;
    m_orderLineTrusted = false;
    m_foreignNumbered.insert(entry);
}

bool TransferQueueManager::canAcceptUserInitiatedUploadsFrom(QString i_user) {
    const Item user = d["user"]->hasItem(Value(i_user));
    const Item listed = user.isNull() ? Item() : user.hasItem("in_user_list");
    if (listed.isNull())
        return false;
    if (IsGlobal("accept_userlist_uploads", Value("yes")))
        return true;
    for (const Item& group : listed.items("user_list_group"))
        if (group.isConnected("accept_uploads"))
            return true;
    return false;
}

Item TransferQueueManager::findUploadByRequestedName(QString i_user, QString i_file) const {
    // Peer text finds, never creates.
    const Item user = d["user"]->hasItem(Value(i_user));
    const Item requested = d["filename_as_requested"]->hasItem(Value(i_file));
    if (user.isNull() || requested.isNull())
        return Item();
    // From the name's side, which few entries share; the user may have thousands.
    for (const Item& entry : requested.items("upload_entry"))
        if (entry.hasItem("user") == user)
            return entry;
    return Item();
}

QString TransferQueueManager::getUploadLocalFileName(const Item& i_entry) {
    // The stored folder and name are local paths already; a "\" in them is part of a name.
    const Item file = i_entry.hasItem("shared_file");
    if (file.isNull())
        return QString();
    return file.hasItem("shared_file_folder").asString() + '/' + file.hasItem("shared_file_name").asString();
}
