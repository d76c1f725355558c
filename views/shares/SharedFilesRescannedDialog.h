#pragma once

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class SharedFilesRescannedDialog;
}

// The report after a rescan of every shared folder; deletes itself when closed.
class SharedFilesRescannedDialog : public QDialog {
    Q_OBJECT
public:
    explicit SharedFilesRescannedDialog(QWidget* parent = nullptr);
    ~SharedFilesRescannedDialog() override;

    // One line at the end.
    void Append(QString i_line);

private:
    std::unique_ptr<Ui::SharedFilesRescannedDialog> mp_ui;
};
