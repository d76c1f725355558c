#pragma once

#include <QDialog>
#include <QString>
#include <QtGlobal>

#include <memory>

class SharedFoldersManager;

namespace Ui {
class SharedFolderScanningInProgressDialog;
}

// Shows the progress of a scan that runs on the GUI thread and goes away by itself when it ends.
class SharedFolderScanningInProgressDialog : public QDialog {
    Q_OBJECT
public:
    // Follows the scans of ip_scanner (none when null).
    explicit SharedFolderScanningInProgressDialog(SharedFoldersManager* ip_scanner = nullptr,
                                                  QWidget* parent = nullptr);
    ~SharedFolderScanningInProgressDialog() override;

public slots:
    void OnIndexedFileCountUpdated(QString i_folderScanned, qint64 i_count);
    void OnFolderScanningFinished();

private:
    std::unique_ptr<Ui::SharedFolderScanningInProgressDialog> mp_ui;
};
