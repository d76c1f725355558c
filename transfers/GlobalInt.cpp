/*
 * Looks up a stored setting and converts its text to a number.
 */
#include "transfers/GlobalInt.h"

#include "store/GlobalSettings.h"

int GlobalInt(const QString& i_key) {
    const Item value = GetGlobal(i_key);
    return value.isNull() ? 0 : value.asString().toInt();
}
