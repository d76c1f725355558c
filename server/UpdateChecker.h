#pragma once

#include <QNetworkAccessManager>
#include <QObject>
#include <QString>
#include <QStringList>

class QNetworkReply;

// Fetches the version file from the web site once per run, at the first login, and announces a
// version newer than the running one that the user has not chosen to skip.
class UpdateChecker : public QObject {
    Q_OBJECT
public:
    // The version file is a few lines; anything longer is not one.
    static constexpr qint64 kMaxVersionFileBytes = 64 * 1024;

    explicit UpdateChecker(QObject* ip_parent = nullptr);
    ~UpdateChecker() override;

    // Ties the check to the server connection's login.
    void init();
    void CheckForNewVersion();

public slots:
    void OnConnectedToServer();
    void OnRequestFinished(QNetworkReply* ip_reply);

signals:
    void NewVersion(qint64 i_version, QString i_downloadLink, QStringList i_description);

private:
    void Announce(const QByteArray& i_file);

    QNetworkAccessManager m_networkManager;
    bool m_requestSent = false;
};
