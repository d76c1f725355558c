/*
 * Opens the excluded extensions dialog, created on first use; its constructor is relied on to set
 * excludedExtensionsDialog.
 */
#include "app/MainWindow.h"

#include "views/transfers/ExcludedExtensionsDialog.h"

void MainWindow::onEditExcludedDownloadExtensionsClicked() {
    if (!excludedExtensionsDialog)
        new ExcludedExtensionsDialog(this);
    excludedExtensionsDialog->show();
    excludedExtensionsDialog->raise();
    excludedExtensionsDialog->activateWindow();
    excludedExtensionsDialog->setFocus();
}
