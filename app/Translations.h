#pragma once

#include <QString>

class QCoreApplication;

// Installs the compiled-in translation named by the "Language" setting ("German", "French", …).
// Any other value installs none and the texts stay in English. Returns whether one was installed.
bool InstallTranslation(QCoreApplication& io_application, const QString& i_language);
