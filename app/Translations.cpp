#include "app/Translations.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

namespace {

struct Translation {
    const char* name;
    const char* resource;
    QLocale::Language language;
};

const Translation kTranslations[] = {
    {"Spanish", ":/langs/spanish.qm", QLocale::Spanish},
    {"Dutch", ":/langs/dutch.qm", QLocale::Dutch},
    {"French", ":/langs/french.qm", QLocale::French},
    {"Russian", ":/langs/russian.qm", QLocale::Russian},
    {"Polish", ":/langs/polish.qm", QLocale::Polish},
    {"German", ":/langs/german.qm", QLocale::German},
    {"Italian", ":/langs/italian.qm", QLocale::Italian},
    {"Estonian", ":/langs/estonian.qm", QLocale::Estonian},
};

} // namespace

bool InstallTranslation(QCoreApplication& io_application, const QString& i_language) {
    for (const Translation& row : kTranslations) {
        if (i_language != QLatin1String(row.name))
            continue;
        // Lives as long as the application; installed even when the file does not load.
        QTranslator* translator = new QTranslator(&io_application);
        // The locale lets a country variant ("spanish_es_ES.qm") go first, were one ever added.
        QString base = QString::fromLatin1(row.resource);
        base.chop(3);
        translator->load(QLocale(row.language, QLocale::AnyCountry), base, "_", QString(), ".qm");
        io_application.installTranslator(translator);
        return true;
    }
    return false;
}
