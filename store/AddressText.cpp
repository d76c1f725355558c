/*
 * Formats the pointer's own value; the object is never read.
 */
#include "store/AddressText.h"

#include <cstdint>

QString AddressText(const void* ip_object) {
    return QString::number(static_cast<qulonglong>(reinterpret_cast<std::uintptr_t>(ip_object)));
}
