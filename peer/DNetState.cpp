/*
 * Wraps one keyed relation of the store, so that setting, clearing and testing a name all act on
 * the same values.
 */
#include "peer/DNetState.h"

#include "store/GlobalSettings.h"
#include "store/Log.h"

namespace DNetState {

namespace {

const char* const kCategory = "Distributed Network";

} // namespace

void LogLine(int i_level, const QString& i_text, Item i_item) {
    Log(kCategory, i_level, i_text, i_item);
}

Item KeyValue(const char* i_key) {
    return KeyedValues::Peek("dnet_global", "dnet_value", Value(i_key));
}

bool HasKey(const char* i_key) {
    return KeyValue(i_key).isNotNull();
}

void SetKey(const char* i_key, const Value& i_value) {
    KeyedValues::Set("dnet_global", "dnet_value", Value(i_key), i_value);
}

void ClearKey(const char* i_key) {
    KeyedValues::Clear("dnet_global", "dnet_value", Value(i_key));
}

bool HasParent() {
    // Rests on the parent's user alone; the socket under dnet_parent_socket is a separate key with
    // its own value.
    return HasKey("dnet_parent_user");
}

QString OwnUserName() {
    return GetGlobal("username").asString();
}

} // namespace DNetState
