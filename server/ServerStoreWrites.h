#pragma once

#include "server/UserStats.h"
#include "store/Data.h"
#include "store/Item.h"
#include "store/Type.h"
#include "store/Value.h"

#include <QString>

// What the handlers of server messages write to the store and look up in it.
namespace ServerStoreWrites {

Item UserItem(const QString& i_name);
Item RoomItem(const QString& i_name);
QString Now();

// Joins the item to the value item of that type, replacing its previous one. A partner that
// holds the value already is that very item, so the lookup and the join are skipped: lists
// mostly repeat what the store knows.
void GiveValue(Item i_item, Type* ip_type, Value i_value);
void GiveValue(Item i_item, const char* i_type, const Value& i_value);

// The value types of a user's statistics, looked up once per message.
struct StatTypes {
    Type* speed = d["average_download_speed"];
    Type* files = d["shared_file_count"];
};

void GiveStats(Item i_user, const UserStats& i_stats, const StatTypes& i_types = StatTypes());

bool IsIgnored(const QString& i_user);

// The item of the value, made when missing whether or not the type creates on lookup.
Item FindOrMake(const char* i_type, const Value& i_value);

} // namespace ServerStoreWrites
