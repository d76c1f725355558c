/*
 * Links the window's buttons and timers to the client data functions, which do the saving,
 * exporting and importing.
 */
#include "app/MainWindow.h"

#include "app/ClientData.h"
#include "ui_MainWindow.h"

#include <QPushButton>

void MainWindow::saveData() {
    SaveClientData();
}

void MainWindow::timeToSaveData() {
    saveData();
}

// Receives DataSaver::noData, connected in init, and changes nothing.
void MainWindow::onNoData() {}

void MainWindow::connectClientDataButtons() {
    connect(mp_ui->exportClientDataButton, &QPushButton::clicked, this,
            &MainWindow::onExportClientDataClicked);
    connect(mp_ui->importClientDataButton, &QPushButton::clicked, this,
            &MainWindow::onImportClientDataClicked);
}

void MainWindow::onExportClientDataClicked() {
    ExportClientData(this);
}

void MainWindow::onImportClientDataClicked() {
    RequestClientDataImport(this);
}

// True makes loadClientData skip its normal load from the home folder.
bool MainWindow::importConfigurationData() {
    return ImportPendingClientData(this);
}
