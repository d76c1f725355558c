/*
 * Looks up an item by its object's address, testing first that the type is declared.
 */
#include "store/NodeItem.h"

#include "store/Data.h"
#include "store/Type.h"
#include "store/Value.h"

Item NodeItem(const char* i_type, const void* ip_object) {
    Type* nodes = d.hasType(i_type);
    return nodes ? nodes->hasItem(Value(ip_object)) : Item();
}
