#pragma once

#include "store/Item.h"

#include <QString>

// Hands the entry unchanged to the diagnostics form, which decides what is shown and kept.
// Level 1 is an event, 2 its details, 3 deeper details; the item is null when none is concerned.
void Log(QString i_category, int i_level, QString i_text, Item i_item);
