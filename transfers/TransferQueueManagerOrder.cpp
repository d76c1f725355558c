#include "transfers/TransferQueueManager.h"

#include "store/Data.h"
#include "store/GlobalSettings.h"
#include "store/ItemSet.h"
#include "store/Type.h"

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
    if (lastOrderedUpload.isNotNull() && UploadEntrySortCompare(lastOrderedUpload, i_entry)) {
        const qint64 next = OrderOf(lastOrderedUpload, "effective_upload_order") + 1;
        i_entry += d["effective_upload_order"]->item(Value(QString::number(next)));
        lastOrderedUpload = i_entry;
        indexUpload(i_entry);
        return;
    }
    std::vector<std::pair<qint64, Item>> ordered;
    for (const Item& number : d["effective_upload_order"]->items()) {
        const qint64 value = number.asString().toLongLong();
        for (const Item& entry : number.items("upload_entry"))
            if (entry != i_entry)
                ordered.emplace_back(value, entry);
    }
    if (ordered.empty()) {
        i_entry += d["effective_upload_order"]->item(Value("1"));
        lastOrderedUpload = i_entry;
        indexUpload(i_entry);
        return;
    }
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    // The new entry goes before the first entry it sorts ahead of (the line as numbered, which a
    // changed priority may have left unsorted). Its own side of the comparison is read once, and
    // each other user's side once per user.
    const Item user = i_entry.hasItem("user");
    const int priority = GetUserGroupDownloadPriority(user);
    const bool privileged = user.isNotNull() && user.isConnected("is_privileged");
    const qint64 arrival = OrderOf(i_entry, "upload_order");
    std::map<Item, std::pair<int, bool>> ranks;
    const auto goesBefore = [&](const Item& i_other) {
        const Item otherUser = i_other.hasItem("user");
        if (otherUser != user) {
            auto rank = ranks.find(otherUser);
            if (rank == ranks.end())
                rank = ranks
                           .emplace(otherUser, std::make_pair(GetUserGroupDownloadPriority(otherUser),
                                                              otherUser.isNotNull() &&
                                                                  otherUser.isConnected("is_privileged")))
                           .first;
            if (rank->second.first != priority)
                return priority > rank->second.first;
            if (rank->second.second != privileged)
                return privileged;
        }
        return arrival < OrderOf(i_other, "upload_order");
    };
    std::size_t place = 0;
    while (place < ordered.size() && !goesBefore(ordered[place].second))
        ++place;

    // The whole line is numbered from 1 again; an entry that keeps its number is left alone. Only
    // the numbers move here, so an entry the queued line holds just moves within it.
    Type* const orderType = d["effective_upload_order"];
    const auto number = [&](Item i_item, qint64 i_number) {
        i_item += orderType->item(Value(QString::number(i_number)));
        if (!m_queuedUploads.moveTo(i_item, i_number))
            indexUpload(i_item);
    };
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        const qint64 wanted = static_cast<qint64>(i < place ? i + 1 : i + 2);
        if (ordered[i].first != wanted)
            number(ordered[i].second, wanted);
    }
    number(i_entry, static_cast<qint64>(place + 1));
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
