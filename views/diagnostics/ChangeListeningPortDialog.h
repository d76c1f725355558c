#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class ChangeListeningPortDialog;
}

// Records a new listening port as pending ("new_listening_port"); the listening sockets are opened
// once per start, so the peer network moves to it at the next start.
class ChangeListeningPortDialog : public QDialog {
    Q_OBJECT
public:
    explicit ChangeListeningPortDialog(QWidget* parent = nullptr);
    ~ChangeListeningPortDialog() override;

public slots:
    void OnChangeClicked();
    void OnCancelClicked();

private:
    std::unique_ptr<Ui::ChangeListeningPortDialog> mp_ui;
};
