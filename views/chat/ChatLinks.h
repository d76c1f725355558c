#pragma once

#include <QString>

// Plain text as HTML, with every http and https address in it turned into a link. The addresses
// are found in the text as typed, before escaping, so that an escaped "&gt;" or "&amp;" never
// becomes part of an address; the rest is escaped as EscapeHTML does.
QString EscapeWithLinks(const QString& i_text);
