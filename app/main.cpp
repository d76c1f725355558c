#include "app/Application.h"
#include "app/MainWindow.h"
#include "app/TerminationSignals.h"
#include "app/Translations.h"
#include "server/PortForwarder.h"
#include "store/ApplicationData.h"
#include "store/DataSaver.h"
#include "widgets/WidgetResources.h"

#include <QSettings>

#include <cstdlib>
#include <memory>

namespace {

// The port-mapping worker may sit in a slow router query; shutdown does not wait for it longer.
constexpr unsigned long kPortMappingWaitMs = 2000;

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
