#pragma once

#include <QString>

// Plain text made safe for a desktop notification server, which reads "<", ">" and "&" as markup.
QString EscapeNotificationMarkup(const QString& i_text);
