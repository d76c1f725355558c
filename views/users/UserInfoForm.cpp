#include "views/users/UserInfoForm.h"

#include "peer/PeerMessenger.h"
#include "ui_UserInfoForm.h"
#include "views/users/UserInfoPicture.h"
#include "widgets/EventToolBar.h"

#include <QTextDocument>
#include <QUrl>

UserInfoForm::UserInfoForm(PeerMessenger* ip_messenger, EventToolBar* ip_events, QWidget* parent)
    : QWidget(parent), mp_ui(new Ui::UserInfoForm), mp_messenger(ip_messenger), mp_events(ip_events) {
    mp_ui->setupUi(this);
    if (mp_messenger)
        connect(mp_messenger, &PeerMessenger::UserInfoReceived, this, &UserInfoForm::OnUserInfoReceived);
}

UserInfoForm::~UserInfoForm() = default;

void UserInfoForm::init(QString i_user) {
    m_user = std::move(i_user);
    // Connected first, so that a failure reported while asking is not missed.
    if (mp_messenger)
        connect(mp_messenger, &PeerMessenger::ConnectionToUserFailed, this,
                &UserInfoForm::OnConnectionToUserFailed);
    m_waiting = true;
    mp_ui->userInfoText->setHtml(tr("Requesting..."));
    if (mp_messenger)
        mp_messenger->GetUserInfo(m_user);
}

QTextBrowser* UserInfoForm::userInfoText() const {
    return mp_ui->userInfoText;
}

QString UserInfoForm::uploadSlots() const {
    return mp_ui->uploadSlotsEdit->text();
}

QString UserInfoForm::freeToUpload() const {
    return mp_ui->freeToUploadEdit->text();
}

QString UserInfoForm::queuedUploads() const {
    return mp_ui->queuedUploadsEdit->text();
}

void UserInfoForm::OnUserInfoReceived(QString i_user, QString i_description, bool i_hasPicture,
                                      char* ip_pictureBuffer, int i_pictureBufferLength, int i_uploadSlots,
                                      int i_queuedUPloads, bool i_freeUploadSlots) {
    if (i_user != m_user)
        return;
    m_waiting = false;
    mp_ui->uploadSlotsEdit->setText(QString::number(i_uploadSlots));
    mp_ui->queuedUploadsEdit->setText(QString::number(i_queuedUPloads));
    mp_ui->freeToUploadEdit->setText(i_freeUploadSlots ? tr("Yes") : tr("No"));

    QString html;
    if (i_hasPicture && ip_pictureBuffer && i_pictureBufferLength > 0) {
        const QImage picture = DecodeUserInfoPicture(QByteArray(ip_pictureBuffer, i_pictureBufferLength));
        if (!picture.isNull()) {
            mp_ui->userInfoText->document()->addResource(QTextDocument::ImageResource, QUrl("UserImage"),
                                                         QVariant(picture));
            // The document reads an image's name from "src".
            html += "<img src=\"UserImage\" /><p>";
        }
    }
    if (!i_description.isEmpty() || i_hasPicture) {
        // Peer text is shown as text, never as markup.
        html += i_description.toHtmlEscaped().replace("\r\n", "\n").replace("\n", "<br>");
    } else {
        html += tr("No user info.");
    }
    mp_ui->userInfoText->setHtml(html);
    QTextCursor cursor = mp_ui->userInfoText->textCursor();
    cursor.setPosition(0);
    mp_ui->userInfoText->setTextCursor(cursor);
    if (mp_events)
        mp_events->AddEvent(m_user, ":/icons/info_icon", this, QString(), "user_info", false);
}

void UserInfoForm::OnConnectionToUserFailed(QString i_user, QString i_connectionType) {
    if (!m_waiting || i_user != m_user || i_connectionType != "P")
        return;
    m_waiting = false;
    mp_ui->userInfoText->setPlainText(tr("A connection could not be successfully formed to the user."));
    if (mp_events)
        mp_events->AddEvent(m_user, ":/icons/info_icon", this, QString(), QString(), false);
}

void UserInfoForm::showEvent(QShowEvent* ip_event) {
    QWidget::showEvent(ip_event);
    if (mp_events)
        mp_events->RemoveEvents(this);
}
