/*
 * Mirrors a folder scan through two signals of the scanner: a count update rewrites both labels
 * and repaints at once, and the finish signal schedules the dialog's deletion.
 */
#include "views/shares/SharedFolderScanningInProgressDialog.h"

#include "ui_SharedFolderScanningInProgressDialog.h"

#include "shares/SharedFoldersManager.h"

#include <QCoreApplication>
#include <QEventLoop>

SharedFolderScanningInProgressDialog::SharedFolderScanningInProgressDialog(SharedFoldersManager* ip_scanner,
                                                                           QWidget* parent)
    : QDialog(parent), mp_ui(new Ui::SharedFolderScanningInProgressDialog) {
    mp_ui->setupUi(this);
    // A folder name is shown as it is, never as markup.
    mp_ui->lastFolderLabel->setTextFormat(Qt::PlainText);
    mp_ui->fileCountLabel->setTextFormat(Qt::PlainText);
    if (ip_scanner) {
        connect(ip_scanner, &SharedFoldersManager::indexedFileCountUpdated, this,
                &SharedFolderScanningInProgressDialog::OnIndexedFileCountUpdated);
        connect(ip_scanner, &SharedFoldersManager::folderScanningFinished, this,
                &SharedFolderScanningInProgressDialog::OnFolderScanningFinished);
    }
    // Changing the flags of a visible window hides it, so they are set here, before the dialog is
    // first shown.
    setWindowFlags(windowFlags() | Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint);
}

// Defined where the generated form class is complete, since the unique_ptr needs the full type to
// delete it.
SharedFolderScanningInProgressDialog::~SharedFolderScanningInProgressDialog() = default;

void SharedFolderScanningInProgressDialog::OnIndexedFileCountUpdated(QString i_folderScanned,
                                                                     qint64 i_count) {
    mp_ui->lastFolderLabel->setText(i_folderScanned);
    mp_ui->fileCountLabel->setText(QString::number(i_count));
    // The scan holds the GUI thread: this is the only chance to paint; input waits for the end.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void SharedFolderScanningInProgressDialog::OnFolderScanningFinished() {
    // Deletion waits for the event loop, so the dialog is not destroyed inside its own slot; it
    // must therefore live on the heap.
    deleteLater();
}
