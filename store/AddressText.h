#pragma once

#include <QString>

// An object's address as the unsigned decimal text that names it in the store: the same bytes as
// Value(ip_object), so a key made from either finds the same item.
QString AddressText(const void* ip_object);
