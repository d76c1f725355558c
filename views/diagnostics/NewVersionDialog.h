#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include <memory>

namespace Ui {
class NewVersionDialog;
}

// Tells of a newer build with its changes; the user skips it for good or downloads it, which
// ends the client. Deletes itself when closed.
class NewVersionDialog : public QDialog {
    Q_OBJECT
public:
    NewVersionDialog(long long i_build, QString i_downloadLink, QStringList i_description,
                     QWidget* parent = nullptr);
    ~NewVersionDialog() override;

    // "Build M/D/YYYY" of a YYYYMMDD build number, without any check of the date.
    static QString BuildText(long long i_build);

public slots:
    void OnSkipButtonClicked();
    void OnDownloadButtonClicked();

private:
    std::unique_ptr<Ui::NewVersionDialog> mp_ui;
    long long m_build;
    QString m_downloadLink;
};
