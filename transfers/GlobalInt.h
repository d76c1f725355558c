#pragma once

#include <QString>

// A saved setting read as a decimal integer; unset or a non-number reads as 0.
int GlobalInt(const QString& i_key);
