/*
 * Start-up steps of the main window that mostly pass on to the shell-default functions, with the
 * window adding the live palette and font, two combo boxes and the save timer. writeColorSettings
 * must run before applyColorsAndFont, which builds on the palette kept there.
 */
#include "app/MainWindow.h"

#include "ui_MainWindow.h"

#include "app/ShellDefaults.h"

#include <QApplication>
#include <QIntValidator>

namespace {

constexpr int kMillisecondsPerMinute = 60000;

} // namespace

void MainWindow::declareUserNoteType() {
    DeclareUserNoteType();
}

void MainWindow::declareUserChatWidgetType() {
    DeclareUserChatWidgetType();
}

void MainWindow::declareFilterWordType() {
    DeclareFilterWordType();
}

void MainWindow::declareChatLogFormType() {
    DeclareChatLogFormType();
}

void MainWindow::writeFirstDefaults() {
    WriteFirstShellDefaults();
}

void MainWindow::writeColorSettings() {
    // Taken before the stored colours are applied, so it holds the palette the application started
    // with.
    m_startPalette = QApplication::palette();
    WriteColorSettings(m_startPalette);
}

void MainWindow::writeFontAndRemainingDefaults() {
    WriteFontAndRemainingDefaults(QApplication::font());
}

void MainWindow::applyColorsAndFont() {
    QApplication::setPalette(StoredPalette(m_startPalette));
    QApplication::setFont(StoredApplicationFont(QApplication::font()));
}

void MainWindow::writeDataVersion() {
    WriteDataVersion();
}

void MainWindow::fillCodePageBox() {
    mp_ui->codePageBox->addItems(CodePageEntries());
}

void MainWindow::fillServerPortBox() {
    mp_ui->serverPortBox->addItems(ServerPortEntries());
    mp_ui->serverPortBox->setValidator(new QIntValidator(1, 65535, mp_ui->serverPortBox));
}

void MainWindow::startSaveTimer() {
    m_saveTimer.setSingleShot(false);
    // At most 99 * 60000 = 5940000 ms, which fits the timer's int.
    m_saveTimer.setInterval(SaveDataEveryMinutes() * kMillisecondsPerMinute);
    // Unique, so a second call restarts the timer without timeToSaveData running twice per
    // timeout.
    connect(&m_saveTimer, &QTimer::timeout, this, &MainWindow::timeToSaveData, Qt::UniqueConnection);
    m_saveTimer.start();
}
