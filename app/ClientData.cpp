/*
 * Saves the client data and carries copies of it out and in through the data saver. An export runs
 * within one session, but an import spans two: RequestClientDataImport only records the chosen
 * path in the platform settings, and ImportPendingClientData picks it up at the next start and
 * loads it. The data version travels in the file name, appended by ExportFileName and read back by
 * ImportDataVersion.
 */
#include "app/ClientData.h"

#include "platform/Dialogs.h"
#include "store/ApplicationData.h"
#include "store/DataSaver.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QSettings>

namespace {

const char kOwnerName[] = "BrindlexQt";
const char kImportKey[] = "ImportClientDataFrom";

// The callers mark their literals with QT_TRANSLATE_NOOP, since the translation tools cannot
// collect them through i_source.
QString Text(const char* i_source) {
    return QCoreApplication::translate("MainWindow", i_source);
}

} // namespace

QString ClientDataFolder() {
    return QDir::homePath() + "/.BrindlexQt";
}

QString ExportFileName(const QString& i_chosen, int i_version) {
    return i_chosen + QString(".bxd%1").arg(i_version);
}

int ImportDataVersion(const QString& i_path) {
    if (i_path.isEmpty())
        return 0;
    // The empty check comes first because back() needs at least one character. A path ending in
    // ".bxd3" gives '3' - '0' = 3; one ending in "d" gives 0.
    const QChar last = i_path.back();
    return last >= '0' && last <= '9' ? last.unicode() - '0' : 0;
}

void SaveClientData() {
    if (g_showIsOver || !dataSaver)
        return;
    dataSaver->requestSave(ClientDataFolder());
}

void ExportClientData(QWidget* ip_parent) {
    const QString chosen = QDir::fromNativeSeparators(Dialogs::Obj()->saveFileName(
        ip_parent, Text(QT_TRANSLATE_NOOP("MainWindow", "Select a file to write your configuration data to")),
        QString(), QString()));
    if (chosen.isEmpty())
        return;
    // The callback may run after the parent window is gone; the QPointer is null by then, so the
    // box opens without a parent instead of using a dangling pointer.
    auto tell = [parent = QPointer<QWidget>(ip_parent)](bool i_written) {
        if (i_written)
            Dialogs::Obj()->information(
                parent, Text(QT_TRANSLATE_NOOP("MainWindow", "Client data exported")),
                Text(QT_TRANSLATE_NOOP(
                    "MainWindow", "Your client data was successfully written to the file you selected.")));
        else
            Dialogs::Obj()->information(
                parent, Text(QT_TRANSLATE_NOOP("MainWindow", "Client data export failed")),
                Text(QT_TRANSLATE_NOOP(
                    "MainWindow",
                    "Your client data could not be successfully written to the file you selected.")));
    };
    // The file is written off the GUI thread; the outcome is told once it is known.
    if (dataSaver)
        dataSaver->exportToFile(ExportFileName(chosen, dataSaver->version()), tell);
    else
        tell(false);
}

void RequestClientDataImport(QWidget* ip_parent) {
    const QString chosen = QDir::fromNativeSeparators(Dialogs::Obj()->openFileName(
        ip_parent,
        Text(QT_TRANSLATE_NOOP("MainWindow", "Select a file to load your configuration data from")),
        QString(), Text(QT_TRANSLATE_NOOP("MainWindow", "Brindlex Client Data")) + " (*.bxd*)"));
    if (chosen.isEmpty())
        return;
    QSettings settings(kOwnerName, kOwnerName);
    settings.setValue(kImportKey, chosen);
    settings.sync();
    Dialogs::Obj()->information(
        ip_parent, Text(QT_TRANSLATE_NOOP("MainWindow", "Please restart your client")),
        Text(QT_TRANSLATE_NOOP("MainWindow",
                               "Please close and restart your Brindlex client to load configuration "
                               "data from the file you selected.")));
}

bool ImportPendingClientData(QWidget* ip_parent) {
    QSettings settings(kOwnerName, kOwnerName);
    if (!settings.contains(kImportKey))
        return false;
    const QString path = settings.value(kImportKey).toString();
    // Removed and synced before the load, so that even a crash while loading does not make the
    // next start try the same file again.
    settings.remove(kImportKey);
    settings.sync();
    // The loader reads the whole file before it touches the store, so a failure changes nothing.
    if (!dataSaver || !dataSaver->loadFromFile(path, ImportDataVersion(path))) {
        Dialogs::Obj()->information(
            ip_parent, Text(QT_TRANSLATE_NOOP("MainWindow", "Data import failed")),
            Text(QT_TRANSLATE_NOOP("MainWindow", "Client data could not be successfully imported.")));
        return false;
    }
    // The import has filled only the store; without this save the client data folder would keep
    // the old data, and a later start would load that.
    SaveClientData();
    Dialogs::Obj()->information(ip_parent,
                                Text(QT_TRANSLATE_NOOP("MainWindow", "Data successfully imported")),
                                Text(QT_TRANSLATE_NOOP("MainWindow", "Client data successfully imported!")));
    return true;
}
