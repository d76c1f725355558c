#pragma once

#include <QString>

// The time now as the transfer entries store it (Qt::TextDate, local time). The text changes once a
// second, while turning the clock into local time costs a time-zone lookup on every call, and every
// status change of an entry writes the time twice.
QString TransferTimeText();
