/*
 * Finds or makes store items and joins them to value items for the message handlers, with every
 * value join here passing through the GiveValue that takes a Type*.
 */
#include "server/ServerStoreWrites.h"

#include "store/ItemBody.h"

#include <QDateTime>

#include <utility>

namespace ServerStoreWrites {

Item UserItem(const QString& i_name) {
    return d["user"]->item(i_name);
}

Item RoomItem(const QString& i_name) {
    return d["room"]->item(i_name);
}

QString Now() {
    return QDateTime::currentDateTime().toString(Qt::TextDate);
}

void GiveValue(Item i_item, Type* ip_type, Value i_value) {
    // A null item has no body to look in, so it counts as having no current value.
    const Item current = i_item.isNull() ? Item() : i_item.body()->hasItem(ip_type);
    if (current.isNotNull() && current.body()->value == i_value)
        return;
    i_item += ip_type->item(std::move(i_value));
}

void GiveValue(Item i_item, const char* i_type, const Value& i_value) {
    GiveValue(i_item, d[i_type], i_value);
}

void GiveStats(Item i_user, const UserStats& i_stats, const StatTypes& i_types) {
    // Only two of the four statistics are stored; m_count1 and m_count2 are left out.
    GiveValue(i_user, i_types.speed, Value(static_cast<int>(i_stats.m_averageSpeed)));
    GiveValue(i_user, i_types.files, Value(static_cast<int>(i_stats.m_fileCount)));
}

bool IsIgnored(const QString& i_user) {
    return d["user"]->hasItem(i_user).isConnected("is_ignored");
}

Item FindOrMake(const char* i_type, const Value& i_value) {
    Type* type = d[i_type];
    Item item = type->hasItem(i_value);
    return item.isNotNull() ? item : type->newItem(i_value);
}

} // namespace ServerStoreWrites
