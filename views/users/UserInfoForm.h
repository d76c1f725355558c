#pragma once

#include <QByteArray>
#include <QFutureWatcher>
#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

class EventToolBar;
class PeerMessenger;
class QShowEvent;
class QTextBrowser;

namespace Ui {
class UserInfoForm;
}

// Asks one user for their user information and shows the answer.
class UserInfoForm : public QWidget {
    Q_OBJECT
public:
    UserInfoForm(PeerMessenger* ip_messenger, EventToolBar* ip_events, QWidget* parent);
    ~UserInfoForm() override;

    // Once, right after construction: asks and shows that it waits.
    void init(QString i_user);
    // Asks again and shows that it waits; the next answer replaces what is shown.
    void ask();
    // Asked and not answered yet: only then is an answer taken.
    bool isWaiting() const { return m_waiting; }
    // An answer's picture is being decoded off the GUI thread.
    bool isDecoding() const { return mp_decoding != nullptr; }

    QString user() const { return m_user; }
    QTextBrowser* userInfoText() const;
    QString uploadSlots() const;
    QString freeToUpload() const;
    QString queuedUploads() const;

public slots:
    void OnUserInfoReceived(QString i_user, QString i_description, bool i_hasPicture, char* ip_pictureBuffer,
                            int i_pictureBufferLength, int i_uploadSlots, int i_queuedUPloads,
                            bool i_freeUploadSlots);
    void OnConnectionToUserFailed(QString i_user, QString i_connectionType);

protected:
    void showEvent(QShowEvent* ip_event) override;

private:
    struct Answer {
        QString description;
        bool hasPicture = false;
        QByteArray picture;
        int uploadSlots = 0;
        int queuedUploads = 0;
        bool freeUploadSlots = false;
    };
    void take(Answer i_answer);
    void OnPictureDecoded();
    void showAnswer(const Answer& i_answer, const QImage& i_picture);

    std::unique_ptr<Ui::UserInfoForm> mp_ui;
    QPointer<PeerMessenger> mp_messenger;
    QPointer<EventToolBar> mp_events;
    QString m_user;
    bool m_waiting = false;
    // The answer whose picture is being decoded, and the one that came meanwhile and replaces it.
    QFutureWatcher<QImage>* mp_decoding = nullptr;
    Answer m_decoded;
    Answer m_next;
    bool m_hasNext = false;
    // Asked again while decoding: what is being decoded answers the earlier request.
    bool m_dropDecoded = false;
};
