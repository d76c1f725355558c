#include "app/MainWindow.h"

#include "app/ClientData.h"

void MainWindow::saveData() {
    SaveClientData();
}

void MainWindow::timeToSaveData() {
    saveData();
}

void MainWindow::onNoData() {}

void MainWindow::onExportClientDataClicked() {
    ExportClientData(this);
}

void MainWindow::onImportClientDataClicked() {
    RequestClientDataImport(this);
}

bool MainWindow::importConfigurationData() {
    return ImportPendingClientData(this);
}
