#pragma once

#include "store/Item.h"
#include "store/Value.h"

#include <QString>

class PathNode;

// Settings live in the store: a setting item of type "global" (saved) or "vglobal" (unsaved)
// named after its key, joined to at most one "global_value" item holding the value as text.
// The types are declared by ApplicationData::CreateApplicationData(); calling any of these
// before that throws TypeNotFoundException.

// Makes i_value the value of the saved setting i_key; rewriting the same value raises nothing.
void SetGlobal(const QString& i_key, const Value& i_value);
// The value item of the saved setting, or the null item when unset ("" and 0 through the
// accessors). Creates the setting item of a key that has none.
Item GetGlobal(const QString& i_key);
// True exactly when the saved setting holds i_value (byte for byte).
bool IsGlobal(const QString& i_key, const Value& i_value);
// The setting loses its value (the join is removed); the setting item stays.
void ClearGlobal(const QString& i_key);

// The same steps on the unsaved settings ("vglobal").
void SetVGlobal(const QString& i_key, const Value& i_value);
Item GetVGlobal(const QString& i_key);
bool IsVGlobal(const QString& i_key, const Value& i_value);
void ClearVGlobal(const QString& i_key);

// Reads a saved setting without creating anything, and without throwing when the setting types
// are not declared (for callers below the application's schema, such as logging).
Item PeekGlobal(const QString& i_key);

// The setting item of i_key when the store holds one (with or without a value); creates nothing.
Item GlobalSettingItem(const QString& i_key);

// A path pattern that follows the saved setting i_key: the root node is the setting item, its one
// child the "global_value" type on connect. Subscribed with Data::addPathEventHandler, the handler
// is called with the setting item once per change of value, after the new join.
PathNode* FollowGlobal(const QString& i_key);

// The same key/value steps on any pair of a key type and a value type related One value to Many
// keys (the settings above, and other subsystems' named state values).
namespace KeyedValues {
void Set(const char* i_keyType, const char* i_valueType, const Value& i_key, const Value& i_value);
Item Get(const char* i_keyType, const char* i_valueType, const Value& i_key);
bool Is(const char* i_keyType, const char* i_valueType, const Value& i_key, const Value& i_value);
void Clear(const char* i_keyType, const char* i_valueType, const Value& i_key);
// Finds without creating; the null item when either type or the key is absent.
Item Peek(const char* i_keyType, const char* i_valueType, const Value& i_key);
} // namespace KeyedValues
