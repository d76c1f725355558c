#pragma once

#include "store/Item.h"
#include "store/Value.h"

#include <QString>

// The distributed network's log lines and its named state values in the store.
namespace DNetState {

void LogLine(int i_level, const QString& i_text, Item i_item = Item());

// The manager's named state values: a "dnet_global" key has a value while it is joined to a
// "dnet_value" item.
Item KeyValue(const char* i_key);
bool HasKey(const char* i_key);
void SetKey(const char* i_key, const Value& i_value);
void ClearKey(const char* i_key);
bool HasParent();

QString OwnUserName();

} // namespace DNetState
