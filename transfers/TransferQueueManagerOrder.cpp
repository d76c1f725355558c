#include "transfers/TransferQueueManager.h"

#include "store/Data.h"
#include "store/GlobalSettings.h"
#include "store/ItemSet.h"
#include "store/Type.h"

#include <algorithm>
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
    std::vector<Item> line;
    line.reserve(ordered.size() + 1);
    bool placed = false;
    for (const auto& element : ordered) {
        if (!placed && UploadEntrySortCompare(i_entry, element.second)) {
            line.push_back(i_entry);
            placed = true;
        }
        line.push_back(element.second);
    }
    if (!placed)
        line.push_back(i_entry);
    qint64 number = 1;
    for (Item entry : line) {
        entry += d["effective_upload_order"]->item(Value(QString::number(number++)));
        indexUpload(entry);
    }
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
