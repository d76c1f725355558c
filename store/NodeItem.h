#pragma once

#include "store/Item.h"

// The item of a node type whose value is the object's address: how a view's row is named in the
// store. Null when there is none, also while the type is not declared.
Item NodeItem(const char* i_type, const void* ip_object);
