#pragma once

#include <QString>

// The text with every character that XML 1.0 forbids (controls other than tab, line feed and
// carriage return, lone surrogates, U+FFFE and U+FFFF) replaced by U+FFFD, so that a name from a
// peer always makes a well-formed file.
QString XmlSafeText(const QString& i_text);
