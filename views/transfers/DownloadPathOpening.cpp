/*
 * Decides from the path text alone whether a local path belongs to the download folder, and passes
 * it on for opening only then.
 */
#include "views/transfers/DownloadPathOpening.h"

#include "platform/UrlOpener.h"
#include "store/GlobalSettings.h"
#include "store/Item.h"
#include "store/Log.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

bool IsInsideFolder(const QString& i_path, const QString& i_folder) {
    if (i_path.isEmpty() || i_folder.isEmpty())
        return false;
    // Both sides are made absolute and cleaned first, so "/dl/../etc/x" is compared as "/etc/x"
    // and does not match "/dl".
    const QString path = QDir::cleanPath(QFileInfo(i_path).absoluteFilePath());
    // Cleaning drops the trailing separator, so the prefix test adds one back; without it "/dl2/a"
    // would count as inside "/dl".
    const QString folder = QDir::cleanPath(QFileInfo(i_folder).absoluteFilePath());
    if (path == folder)
        return true;
    // "/" cleans to itself, every other folder loses its trailing separator.
    return path.startsWith(folder.endsWith('/') ? folder : folder + '/');
}

bool OpenDownloadPath(const QString& i_path) {
    const QString folder = GetGlobal("download_folder").asString();
    if (!IsInsideFolder(i_path, folder)) {
        Log("Transfers", 1, QString("Not opening %1: it lies outside the download folder").arg(i_path),
            Item());
        return false;
    }
    UrlOpener::Obj()->open(QUrl::fromLocalFile(i_path));
    return true;
}
