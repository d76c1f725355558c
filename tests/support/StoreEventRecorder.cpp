/*
 * Turns store callbacks into text lines. The constructor, watchType() and watchPath() subscribe
 * small handlers, each of which formats its event and hands it to record(), where it joins lines
 * and then reaches onLine. ScopedStoreTypes works beside this on the global store d: it remembers
 * the names of the types it made and removes those types in clear().
 */
#include "support/StoreEventRecorder.h"

#include "store/Data.h"
#include "store/EventHandler.h"
#include "store/PathNode.h"
#include "store/Type.h"

namespace {

const char* endName(OneOrMany i_end) {
    return i_end == One ? "One" : "Many";
}

} // namespace

// Without a store given, the global d is recorded. With i_storeWide off nothing is subscribed
// here, and lines come only from what watchType() and watchPath() add.
StoreEventRecorder::StoreEventRecorder(Data* ip_data, bool i_storeWide) : mp_data(ip_data ? ip_data : &d) {
    if (!i_storeWide)
        return;
    typedef StoreEventRecorder R;
    mp_data->itemAdded.addHandler(new EventHandler<R, Item>(this, &R::onDataItemAdded));
    mp_data->itemRemoved.addHandler(new EventHandler<R, Item>(this, &R::onDataItemRemoved));
    mp_data->connected.addHandler(new EventHandler<R, ConnectionInfo>(this, &R::onDataConnected));
    mp_data->disconnected.addHandler(new EventHandler<R, ConnectionInfo>(this, &R::onDataDisconnected));
    mp_data->typeAdded.addHandler(new EventHandler<R, Type*>(this, &R::onTypeAdded));
    mp_data->typeRemoved.addHandler(new EventHandler<R, Type*>(this, &R::onTypeRemoved));
    mp_data->typeRelated.addHandler(new EventHandler<R, TypeRelationEventInfo>(this, &R::onTypeRelated));
    mp_data->typeUnrelated.addHandler(
        new EventHandler<R, TypeUnrelationEventInfo>(this, &R::onTypeUnrelated));
}

// Each call makes four new handlers; nothing here checks whether the type is watched already.
void StoreEventRecorder::watchType(Type* ip_type) {
    typedef StoreEventRecorder R;
    ip_type->itemAdded.addHandler(new EventHandler<R, Item>(this, &R::onTypeItemAdded));
    ip_type->itemRemoved.addHandler(new EventHandler<R, Item>(this, &R::onTypeItemRemoved));
    ip_type->connected.addHandler(new EventHandler<R, ConnectionInfo>(this, &R::onTypeConnected));
    ip_type->disconnected.addHandler(new EventHandler<R, ConnectionInfo>(this, &R::onTypeDisconnected));
}

void StoreEventRecorder::watchType(const char* i_typeName) {
    // The name is looked up in the recorder's own store, which need not be the global one that
    // ScopedStoreTypes fills.
    watchType(mp_data->type(i_typeName));
}

// Two paths are built because the child node carries one kind, Joined or NotJoined. Each child is
// hung on its parent node before the path is registered, so the store gets the whole pattern. The
// handler sits on the parent node, so joining a to b gives "Path.joined a", without b.
void StoreEventRecorder::watchPath(const char* i_parentType, const char* i_childType) {
    typedef StoreEventRecorder R;
    PathNode* joined = new PathNode(mp_data, i_parentType);
    new PathNode(joined, i_childType, Joined);
    mp_data->addPathEventHandler(joined, new EventHandler<R, Item>(this, &R::onPathJoined));
    PathNode* parted = new PathNode(mp_data, i_parentType);
    new PathNode(parted, i_childType, NotJoined);
    mp_data->addPathEventHandler(parted, new EventHandler<R, Item>(this, &R::onPathParted));
}

QStringList StoreEventRecorder::take() {
    QStringList taken;
    // The swap leaves lines empty, so the next call returns only what was recorded after this one.
    taken.swap(lines);
    return taken;
}

QString StoreEventRecorder::label(const Item& i_item) {
    // Null is told apart from the empty value, which is shown as two quote marks. An item whose
    // value is the text "(null)" looks the same as a null one.
    if (i_item.isNull())
        return QStringLiteral("(null)");
    const std::string bytes = i_item.asStdString();
    return bytes.empty() ? QStringLiteral("\"\"") : QString::fromStdString(bytes);
}

void StoreEventRecorder::record(const QString& i_line) {
    // The line is stored before onLine runs, so when the callback changes the store, the lines of
    // the events it sets off come after the line that caused them.
    lines << i_line;
    if (onLine)
        onLine(i_line);
}

void StoreEventRecorder::onTypeItemAdded(Item i_item) {
    record("Type.itemAdded " + label(i_item));
}

void StoreEventRecorder::onTypeItemRemoved(Item i_item) {
    record("Type.itemRemoved " + label(i_item));
}

void StoreEventRecorder::onTypeConnected(ConnectionInfo i_info) {
    record("Type.connected " + label(i_info.item) + "->" + label(i_info.partner));
}

void StoreEventRecorder::onTypeDisconnected(ConnectionInfo i_info) {
    record("Type.disconnected " + label(i_info.item) + "->" + label(i_info.partner));
}

void StoreEventRecorder::onDataItemAdded(Item i_item) {
    record("Data.itemAdded " + label(i_item));
}

void StoreEventRecorder::onDataItemRemoved(Item i_item) {
    record("Data.itemRemoved " + label(i_item));
}

void StoreEventRecorder::onDataConnected(ConnectionInfo i_info) {
    record("Data.connected " + label(i_info.item) + "->" + label(i_info.partner));
}

void StoreEventRecorder::onDataDisconnected(ConnectionInfo i_info) {
    record("Data.disconnected " + label(i_info.item) + "->" + label(i_info.partner));
}

void StoreEventRecorder::onTypeAdded(Type* ip_type) {
    record("Data.typeAdded " + QString::fromStdString(ip_type->name()));
}

void StoreEventRecorder::onTypeRemoved(Type* ip_type) {
    // The name is copied into the line during the event, so the line does not depend on the type
    // afterwards.
    record("Data.typeRemoved " + QString::fromStdString(ip_type->name()));
}

void StoreEventRecorder::onTypeRelated(TypeRelationEventInfo i_info) {
    // The end before the slash belongs to the type before the arrow. All four values go into one
    // arg() call, so a type name containing "%2" is not itself filled in.
    record(QStringLiteral("Data.typeRelated %1->%2 %3/%4")
               .arg(QString::fromStdString(i_info.type->name()),
                    QString::fromStdString(i_info.otherType->name()), endName(i_info.thisEnd),
                    endName(i_info.otherEnd)));
}

void StoreEventRecorder::onTypeUnrelated(TypeUnrelationEventInfo i_info) {
    record("Data.typeUnrelated " + QString::fromStdString(i_info.type->name()) + "->" +
           QString::fromStdString(i_info.otherType->name()));
}

void StoreEventRecorder::onPathJoined(Item i_root) {
    record("Path.joined " + label(i_root));
}

void StoreEventRecorder::onPathParted(Item i_root) {
    record("Path.parted " + label(i_root));
}

Type* ScopedStoreTypes::make(const char* i_name, int i_primacy, bool i_autoCreate) {
    Type* type = d.newType(i_name, i_primacy, i_autoCreate);
    // The name is kept instead of the pointer, so a test may remove the type itself without
    // leaving clear() a dangling one.
    m_names.push_back(i_name);
    return type;
}

void ScopedStoreTypes::clear() {
    for (const std::string& name : m_names) {
        // A type that is already gone is not found and is skipped.
        if (Type* type = d.hasType(name))
            type->remove();
    }
    m_names.clear();
}
