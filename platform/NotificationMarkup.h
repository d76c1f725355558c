#pragma once

#include <QString>

// Plain text made safe for a desktop notification service, which reads "<", ">" and "&" as
// markup; the escaped text shows exactly the characters given.
QString EscapeNotificationMarkup(const QString& i_text);
