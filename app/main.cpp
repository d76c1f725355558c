#include "app/Application.h"
#include "app/MainWindow.h"
#include "app/TerminationSignals.h"
#include "server/PortForwarder.h"
#include "store/ApplicationData.h"
#include "store/DataSaver.h"
#include "widgets/WidgetResources.h"

#include <QLocale>
#include <QSettings>
#include <QTranslator>

#include <cstdlib>
#include <memory>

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

// The port-mapping worker may sit in a slow router query; shutdown does not wait for it longer.
constexpr unsigned long kPortMappingWaitMs = 2000;

void InstallTranslation(QApplication& io_application, const QString& i_language) {
    for (const Translation& row : kTranslations) {
        if (i_language != QLatin1String(row.name))
            continue;
        // Lives until the process ends; installed even when the file does not load.
        QTranslator* translator = new QTranslator;
        // The locale lets a country variant ("spanish_es_ES.qm") go first, were one ever added.
        QString base = QString::fromLatin1(row.resource);
        base.chop(3);
        translator->load(QLocale(row.language, QLocale::AnyCountry), base, "_", QString(), ".qm");
        io_application.installTranslator(translator);
        return;
    }
}

// The toolkit ends the process with exit() when the connection to the display breaks, without
// returning from the event loop: the window's shutdown never runs. This runs the same save then,
// unless that shutdown has saved already. The keyring is not asked on this path, since its
// answer would need the event loop; it keeps what the last ordinary save gave it.
void SaveOnExit() {
    if (!mainWindow || g_showIsOver || !dataSaver)
        return;
    dataSaver->setSecretStore(nullptr);
    mainWindow->saveData();
    dataSaver->finishSaves();
    g_showIsOver = true;
}

} // namespace

int main(int argc, char** argv) {
    Application application("BrindlexQt", argc, argv);
    if (application.isRunning())
        return 0;
    InitWidgetResources();

    int result = 0;
    {
        auto settings = std::make_unique<QSettings>("BrindlexQt", "BrindlexQt");
        InstallTranslation(application, settings->value("Language").toString());

        TerminationSignals termination;
        {
            MainWindow window;
            window.show();
            window.init();
            // Registered after the start, so what the start brought up still exists when it runs.
            std::atexit(SaveOnExit);
            if (!termination.received())
                result = application.exec();
        }
        settings.reset();
    }
    if (portForwarder)
        portForwarder->stopWorker(kPortMappingWaitMs);
    return result;
}
