#pragma once

#include "store/Item.h"

// The payload of the connected and disconnected events: the item whose type raises the event
// (for the store-wide events, the item the call was made on) and its partner.
struct ConnectionInfo {
    Item item;
    Item partner;
};
