/*
 * Stores each setting as a join between a key item and a value item. The KeyedValues functions do
 * the work for type names passed in, and the functions after them bind those names to the saved or
 * unsaved settings. A change of value is thus a change of join, which is what the pattern built by
 * FollowGlobal reacts to.
 */
#include "store/GlobalSettings.h"

#include "store/Data.h"
#include "store/PathNode.h"
#include "store/Type.h"

namespace {

const char kSaved[] = "global";
const char kUnsaved[] = "vglobal";
const char kValues[] = "global_value";

} // namespace

namespace KeyedValues {

void Set(const char* i_keyType, const char* i_valueType, const Value& i_key, const Value& i_value) {
    // Value first, then the setting: joining drops the previous value in the same step, and
    // joining the value the setting already has raises nothing.
    Item value = d[i_valueType]->item(i_value);
    Item setting = d[i_keyType]->item(i_key);
    setting += value;
}

Item Get(const char* i_keyType, const char* i_valueType, const Value& i_key) {
    return d[i_keyType]->item(i_key).hasItem(i_valueType);
}

// A null item for the key or the value means nothing can be joined, so the answer is false.
bool Is(const char* i_keyType, const char* i_valueType, const Value& i_key, const Value& i_value) {
    Item setting = d[i_keyType]->item(i_key);
    Item value = d[i_valueType]->item(i_value);
    if (setting.isNull() || value.isNull())
        return false;
    return setting.isConnected(value);
}

void Clear(const char* i_keyType, const char* i_valueType, const Value& i_key) {
    // Looked up with hasItem() so that clearing an unknown key creates nothing. The join is
    // dropped by type, so the current value need not be known.
    Item setting = d[i_keyType]->hasItem(i_key);
    if (setting.isNotNull())
        setting.disconnect(i_valueType);
}

Item Peek(const char* i_keyType, const char* i_valueType, const Value& i_key) {
    // hasType() lets an undeclared type be answered with null instead of an exception. The value
    // type is tested too, because hasItem() looks its name up even when called on a null item.
    Type* keys = d.hasType(i_keyType);
    if (!keys || !d.hasType(i_valueType))
        return Item();
    return keys->hasItem(i_key).hasItem(i_valueType);
}

} // namespace KeyedValues

void SetGlobal(const QString& i_key, const Value& i_value) {
    KeyedValues::Set(kSaved, kValues, i_key, i_value);
}
Item GetGlobal(const QString& i_key) {
    return KeyedValues::Get(kSaved, kValues, i_key);
}
bool IsGlobal(const QString& i_key, const Value& i_value) {
    return KeyedValues::Is(kSaved, kValues, i_key, i_value);
}
void ClearGlobal(const QString& i_key) {
    KeyedValues::Clear(kSaved, kValues, i_key);
}

void SetVGlobal(const QString& i_key, const Value& i_value) {
    KeyedValues::Set(kUnsaved, kValues, i_key, i_value);
}
Item GetVGlobal(const QString& i_key) {
    return KeyedValues::Get(kUnsaved, kValues, i_key);
}
bool IsVGlobal(const QString& i_key, const Value& i_value) {
    return KeyedValues::Is(kUnsaved, kValues, i_key, i_value);
}
void ClearVGlobal(const QString& i_key) {
    KeyedValues::Clear(kUnsaved, kValues, i_key);
}

Item PeekGlobal(const QString& i_key) {
    return KeyedValues::Peek(kSaved, kValues, i_key);
}

// Unlike PeekGlobal(), this needs the "global" type to be declared.
Item GlobalSettingItem(const QString& i_key) {
    return d[kSaved]->hasItem(i_key);
}

// Uses item() rather than hasItem(), so that a setting never written so far can be followed as
// well.
PathNode* FollowGlobal(const QString& i_key) {
    PathNode* root = new PathNode(d[kSaved]->item(i_key));
    new PathNode(root, kValues, ConnectEvent);
    return root;
}
