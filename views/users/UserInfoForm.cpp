/*
 * Carries one request for a user's information at a time from asking to showing. The request opens
 * in ask, which sets m_waiting; OnUserInfoReceived copies the answer, and take either shows it at
 * once or hands its picture to a pool thread, whose result comes back through OnPictureDecoded.
 * The request closes in showAnswer or on a reported failure, and answers arriving after that are
 * dropped until ask runs again.
 */
#include "views/users/UserInfoForm.h"

#include "peer/PeerMessenger.h"
#include "store/Data.h"
#include "store/Log.h"
#include "store/Type.h"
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

// Defined here, where Ui::UserInfoForm is a complete type, as the unique_ptr needs one to delete
// it.
UserInfoForm::~UserInfoForm() = default;

void UserInfoForm::init(QString i_user) {
    m_user = std::move(i_user);
    // Connected first, so that a failure reported while asking is not missed.
    if (mp_messenger)
        connect(mp_messenger, &PeerMessenger::ConnectionToUserFailed, this,
                &UserInfoForm::OnConnectionToUserFailed);
    ask();
}

void UserInfoForm::ask() {
    m_waiting = true;
    m_hasNext = false;
    m_next = Answer();
    // A running decode is not stopped; its result is marked to be thrown away when it arrives.
    m_dropDecoded = mp_decoding != nullptr;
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
    // Each answer would cost a decode, an event and a sound: only a request lets one in.
    if (!m_waiting) {
        Log("Users", 1, QString("Dropping user info from %1 that answers no request").arg(m_user),
            d["user"]->item(Value(m_user)));
        return;
    }
    Answer answer;
    answer.description = std::move(i_description);
    answer.hasPicture = i_hasPicture;
    // The bytes are copied, so the caller's buffer is not needed once this slot returns. A null or
    // empty buffer leaves the picture empty while hasPicture stays true.
    if (i_hasPicture && ip_pictureBuffer && i_pictureBufferLength > 0)
        answer.picture = QByteArray(ip_pictureBuffer, i_pictureBufferLength);
    answer.uploadSlots = i_uploadSlots;
    answer.queuedUploads = i_queuedUPloads;
    answer.freeUploadSlots = i_freeUploadSlots;
    take(std::move(answer));
}

// The request stays open while a picture is decoded, so several answers may come here before one
// is shown. With A decoding, B and then C arriving leaves only C in m_next.
void UserInfoForm::take(Answer i_answer) {
    if (mp_decoding) {
        // One decode at a time: the newest answer waits for it and replaces it.
        m_next = std::move(i_answer);
        m_hasNext = true;
        return;
    }
    if (i_answer.picture.isEmpty()) {
        showAnswer(i_answer, QImage());
        return;
    }
    m_decoded = std::move(i_answer);
    m_dropDecoded = false;
    mp_decoding = new QFutureWatcher<QImage>(this);
    // Connected before setFuture, so that a decode that ends quickly is still reported.
    connect(mp_decoding, &QFutureWatcherBase::finished, this, &UserInfoForm::OnPictureDecoded);
    mp_decoding->setFuture(DecodeUserInfoPictureLater(m_decoded.picture));
}

void UserInfoForm::OnPictureDecoded() {
    const QImage picture = mp_decoding->result();
    mp_decoding->deleteLater();
    // Cleared before take runs below, which would otherwise queue the next answer behind a decode
    // that is over.
    mp_decoding = nullptr;
    Answer decoded = std::move(m_decoded);
    m_decoded = Answer();
    // A waiting answer wins over the decoded one. If A is decoding, ask runs again and B arrives,
    // B is taken here and A never shows.
    if (m_hasNext) {
        m_hasNext = false;
        Answer next = std::move(m_next);
        m_next = Answer();
        take(std::move(next));
        return;
    }
    if (m_dropDecoded) {
        m_dropDecoded = false;
        return;
    }
    showAnswer(decoded, picture);
}

void UserInfoForm::showAnswer(const Answer& i_answer, const QImage& i_picture) {
    m_waiting = false;
    mp_ui->uploadSlotsEdit->setText(QString::number(i_answer.uploadSlots));
    mp_ui->queuedUploadsEdit->setText(QString::number(i_answer.queuedUploads));
    mp_ui->freeToUploadEdit->setText(i_answer.freeUploadSlots ? tr("Yes") : tr("No"));

    QString html;
    if (!i_picture.isNull()) {
        mp_ui->userInfoText->document()->addResource(QTextDocument::ImageResource, QUrl("UserImage"),
                                                     QVariant(i_picture));
        // The document reads an image's name from "src".
        html += "<img src=\"UserImage\" /><p>";
    }
    // A picture that was announced but could not be decoded leaves the text blank instead of
    // claiming there is no info.
    if (!i_answer.description.isEmpty() || i_answer.hasPicture) {
        // Peer text is shown as text, never as markup.
        html += i_answer.description.toHtmlEscaped().replace("\r\n", "\n").replace("\n", "<br>");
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

// When ask has run again during a decode, m_dropDecoded is set and that decode no longer counts as
// an answer, so the failure is shown.
void UserInfoForm::OnConnectionToUserFailed(QString i_user, QString i_connectionType) {
    // An answer being decoded, or waiting for a decode, already came through.
    if (!m_waiting || i_user != m_user || i_connectionType != "P" || m_hasNext ||
        (mp_decoding && !m_dropDecoded))
        return;
    // This also means that an answer arriving after the failure is dropped.
    m_waiting = false;
    mp_ui->userInfoText->setPlainText(tr("A connection could not be successfully formed to the user."));
    if (mp_events)
        mp_events->AddEvent(m_user, ":/icons/info_icon", this, QString(), QString(), false);
}

// Selecting the form's tab shows the widget, which removes the events added for it.
void UserInfoForm::showEvent(QShowEvent* ip_event) {
    QWidget::showEvent(ip_event);
    if (mp_events)
        mp_events->RemoveEvents(this);
}
