/*
 * Shows the running and the offered build with the list of changes, then acts on the user's
 * choice. Skipping stores the offered build number as "skip_version" and closes the dialog;
 * downloading opens the link and quits the client.
 */
#include "views/diagnostics/NewVersionDialog.h"

#include "ui_NewVersionDialog.h"

#include "platform/UrlOpener.h"
#include "store/ApplicationData.h"
#include "store/GlobalSettings.h"

#include <QCoreApplication>
#include <QTextCursor>
#include <QUrl>

NewVersionDialog::NewVersionDialog(long long i_build, QString i_downloadLink, QStringList i_description,
                                   QWidget* parent)
    : QDialog(parent), mp_ui(new Ui::NewVersionDialog), m_build(i_build),
      m_downloadLink(std::move(i_downloadLink)) {
    mp_ui->setupUi(this);
    // The dialog deletes itself on close, so it must be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("BrindlexQt Update");
    mp_ui->currentVersionEdit->setText(BuildText(g_currentVersion));
    mp_ui->newVersionEdit->setText(BuildText(m_build));

    // The change lines come from the web site and are shown as plain text, one paragraph each.
    QTextEdit* description = mp_ui->descriptionEdit;
    description->setUpdatesEnabled(false);
    QTextCursor cursor(description->document());
    for (int index = 0; index < i_description.size(); ++index) {
        // Breaks go only between lines, so three entries give three paragraphs with no empty one
        // at either end.
        if (index > 0)
            cursor.insertBlock();
        cursor.insertText(i_description.at(index));
    }
    description->moveCursor(QTextCursor::Start);
    description->ensureCursorVisible();
    description->setUpdatesEnabled(true);

    connect(mp_ui->skipButton, &QPushButton::clicked, this, &NewVersionDialog::OnSkipButtonClicked);
    connect(mp_ui->downloadButton, &QPushButton::clicked, this, &NewVersionDialog::OnDownloadButtonClicked);
}

NewVersionDialog::~NewVersionDialog() = default;

QString NewVersionDialog::BuildText(long long i_build) {
    // For 20310405, the remainder 405 gives month 4 and day 5, and the division gives 2031: "Build
    // 4/5/2031", without leading zeros.
    return QString("Build %1/%2/%3").arg((i_build % 10000) / 100).arg(i_build % 100).arg(i_build / 10000);
}

void NewVersionDialog::OnSkipButtonClicked() {
    SetGlobal("skip_version", QString::number(m_build));
    close();
}

void NewVersionDialog::OnDownloadButtonClicked() {
    // The link is handed over before quitting, while the application is still running.
    UrlOpener::Obj()->open(QUrl(m_downloadLink, QUrl::TolerantMode));
    // The ordinary quit, so that shutdown and its final save run.
    QCoreApplication::quit();
}
