#pragma once

// The slice of the client's schema that the data file tests and their helper process share:
// the settings types as the application creates them, a part of the people model, and a type
// whose values are object addresses and which is never saved.

#include "store/Data.h"
#include "store/DataSaver.h"

#include <QString>
#include <QStringList>

#include <algorithm>

namespace datafile {

inline void createSchema() {
    if (d.hasType("global"))
        return;
    d.newType("global", 0, true);
    d.newType("vglobal", 0, true);
    d.newType("global_value", 2, true);
    d["global"]->relateToType("global_value", Many, One);
    d["vglobal"]->relateToType("global_value", Many, One);

    d.newType("user", 0, true);
    d.newType("is_online", 2, true);
    d.newType("in_user_list", 2, true);
    d.newType("is_ignored", 2, true);
    d.newType("user_list_group", 0, true);
    d.newType("peer_socket", 0, true);
    d["user"]->relateToType("is_online", Many, One);
    d["user"]->relateToType("in_user_list", One, One);
    d["user"]->relateToType("is_ignored", Many, One);
    d["in_user_list"]->relateToType("user_list_group", Many, Many);
    d["user"]->relateToType("peer_socket", Many, Many);
}

inline void registerSaved(DataSaver& i_saver) {
    i_saver.addSavedType("global");
    i_saver.addSavedByConnectionType("global_value", "global");
    i_saver.addSavedType("in_user_list");
    i_saver.addSavedType("user_list_group");
    i_saver.addSavedType("is_ignored");
    i_saver.addSavedByConnectionType("user", "in_user_list");
    i_saver.addSavedByConnectionType("user", "is_ignored");
}

inline void setSetting(const char* i_type, const QString& i_name, const std::string& i_value) {
    d[i_type]->newItem(Value(i_name)) += d["global_value"]->newItem(Value(i_value));
}
inline void setSetting(const QString& i_name, const std::string& i_value) {
    setSetting("global", i_name, i_value);
}

// The setting's value bytes, or "<none>" when it has no value.
inline std::string setting(const char* i_type, const QString& i_name) {
    Item value = d[i_type]->hasItem(Value(i_name)).hasItem("global_value");
    return value.isNull() ? std::string("<none>") : value.asStdString();
}
inline std::string setting(const QString& i_name) {
    return setting("global", i_name);
}

inline void addToUserList(const QString& i_user, const QString& i_group = QString()) {
    Item user = d["user"]->newItem(Value(i_user));
    Item entry = d["in_user_list"]->newItem();
    user += entry;
    if (!i_group.isEmpty())
        entry += d["user_list_group"]->newItem(Value(i_group));
}

// What the store holds of the schema, one sorted line per setting and per user, for comparison.
inline QStringList describeStore() {
    QStringList lines;
    for (const char* type : {"global", "vglobal"}) {
        for (const Item& item : d[type]->items()) {
            Item value = item.hasItem("global_value");
            if (value.isNotNull())
                lines << QString("%1 %2=%3").arg(type, item.asString(), value.asString());
        }
    }
    for (const Item& user : d["user"]->items()) {
        QString line = "user " + user.asString();
        Item entry = user.hasItem("in_user_list");
        if (entry.isNotNull()) {
            QStringList groups;
            for (const Item& group : entry.items("user_list_group"))
                groups << group.asString();
            groups.sort();
            line += " list(" + groups.join(",") + ")";
        }
        if (user.isConnected("is_ignored"))
            line += " ignored";
        if (user.isConnected("is_online"))
            line += " online";
        lines << line;
    }
    lines << QString("peer_socket items=%1").arg(d["peer_socket"]->itemCount());
    lines.sort();
    return lines;
}

} // namespace datafile
