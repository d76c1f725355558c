#pragma once

#include "store/ConnectionInfo.h"
#include "store/DataHandler.h"
#include "store/Item.h"
#include "store/TypeRelationEventInfo.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <string>
#include <vector>

class Data;
class Type;

// Records the store's events as text lines, in the order they are raised:
//   "Type.itemAdded v", "Data.itemRemoved v", "Type.connected a->b", "Data.disconnected a->b",
//   "Data.typeAdded name", "Data.typeRelated a->b Many/One", "Data.typeUnrelated a->b",
//   "Path.joined root", "Path.parted root".
// Items are shown by their value ("" for the empty value); "Type." lines come from the watched
// types' own events, "Data." lines from the store-wide ones, "Path." lines from path subscriptions
// that fire at every connection / disconnection of a watched type pair.
class StoreEventRecorder : public DataHandler {
public:
    // Registers on the store-wide events of the store when i_storeWide is set.
    explicit StoreEventRecorder(Data* ip_data = nullptr, bool i_storeWide = true);

    void watchType(Type* ip_type);
    void watchType(const char* i_typeName);
    // Subscribes to the pattern "parent joined to child" (kind Joined) and "parent parted from
    // child" (kind NotJoined); both call back with the parent side item.
    void watchPath(const char* i_parentType, const char* i_childType);

    // Run after each recorded line (for tests that change the store from inside a handler).
    std::function<void(const QString&)> onLine;

    QStringList lines;
    // The lines recorded so far, which are then forgotten.
    QStringList take();

    static QString label(const Item& i_item);

private:
    void record(const QString& i_line);

    void onTypeItemAdded(Item i_item);
    void onTypeItemRemoved(Item i_item);
    void onTypeConnected(ConnectionInfo i_info);
    void onTypeDisconnected(ConnectionInfo i_info);
    void onDataItemAdded(Item i_item);
    void onDataItemRemoved(Item i_item);
    void onDataConnected(ConnectionInfo i_info);
    void onDataDisconnected(ConnectionInfo i_info);
    void onTypeAdded(Type* ip_type);
    void onTypeRemoved(Type* ip_type);
    void onTypeRelated(TypeRelationEventInfo i_info);
    void onTypeUnrelated(TypeUnrelationEventInfo i_info);
    void onPathJoined(Item i_root);
    void onPathParted(Item i_root);

    Data* mp_data;
};

// Types made for one test in the global store, removed again when the scope ends, so that tests
// of one executable do not see each other's items (the sweep works on the whole store).
class ScopedStoreTypes {
public:
    ScopedStoreTypes() = default;
    ScopedStoreTypes(const ScopedStoreTypes&) = delete;
    ScopedStoreTypes& operator=(const ScopedStoreTypes&) = delete;
    ~ScopedStoreTypes() { clear(); }

    Type* make(const char* i_name, int i_primacy = 0, bool i_autoCreate = false);
    void clear();

private:
    std::vector<std::string> m_names;
};
