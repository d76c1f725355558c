#pragma once

#include <QString>

// A room, user or log area name as one file-name component of its log: "%", "/" and NUL are
// percent-encoded, so the result never leaves its folder and two names never share a file
// ("a/b" and "a_b" stay apart). Any other name is its own file name.
QString SafeLogName(const QString& i_name);
