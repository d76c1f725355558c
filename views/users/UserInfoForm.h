#pragma once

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
    std::unique_ptr<Ui::UserInfoForm> mp_ui;
    QPointer<PeerMessenger> mp_messenger;
    QPointer<EventToolBar> mp_events;
    QString m_user;
    bool m_waiting = false;
};
