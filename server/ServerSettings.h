#pragma once

#include "store/Data.h"

#include <QString>

// Reading and writing the global settings the server connection uses: a "global" item named by
// the key, joined to at most one "global_value" item that holds the value as text. Reads create
// nothing, so a setting that was never written stays absent.
namespace ServerSettings {

inline Item SettingItem(const char* i_key)
{
    return d["global"]->hasItem(Value(i_key));
}

inline Item ValueOf(const char* i_key)
{
    return SettingItem(i_key).hasItem("global_value");
}

inline QString Text(const char* i_key)
{
    return ValueOf(i_key).asString();
}

inline bool Is(const char* i_key, const char* i_value)
{
    const Item value = ValueOf(i_key);
    return value.isNotNull() && value.asStdString() == i_value;
}

inline void Set(const char* i_key, const Value& i_value)
{
    Item setting = d["global"]->item(Value(i_key));
    setting += d["global_value"]->item(i_value);
}

// The setting loses its value; a setting that does not exist stays absent.
inline void Clear(const char* i_key)
{
    Item setting = SettingItem(i_key);
    if (setting.isNotNull())
        setting.disconnect("global_value");
}

// The unsaved settings of the run, kept on "vglobal".
inline QString VolatileText(const char* i_key)
{
    return d["vglobal"]->hasItem(Value(i_key)).hasItem("global_value").asString();
}

} // namespace ServerSettings
