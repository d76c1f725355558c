#include "server/UpdateChecker.h"

#include "server/Server.h"
#include "server/ServerHosts.h"
#include "store/ApplicationData.h"
#include "store/GlobalSettings.h"
#include "store/Log.h"

#include <QList>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace {

const char kVersionFilePath[] = "/qtversion.txt";

QString Line(const QList<QByteArray>& i_lines, int i_index) {
    // A missing line reads as empty, so a short file needs no size checks in Announce. Trimming
    // also drops the carriage return of a CRLF ending.
    return i_index < i_lines.size() ? QString::fromLatin1(i_lines.at(i_index)).trimmed() : QString();
}

} // namespace

UpdateChecker::UpdateChecker(QObject* ip_parent) : QObject(ip_parent), m_networkManager(this) {}

UpdateChecker::~UpdateChecker() = default;

void UpdateChecker::init() {
    // gp_server must exist by now, or no login will start the check.
    if (gp_server)
        connect(gp_server, &Server::Connected, this, &UpdateChecker::OnConnectedToServer);
    connect(&m_networkManager, &QNetworkAccessManager::finished, this, &UpdateChecker::OnRequestFinished);
}

void UpdateChecker::OnConnectedToServer() {
    CheckForNewVersion();
}

void UpdateChecker::CheckForNewVersion() {
    if (m_requestSent)
        return;
    // Set before the outcome is known, so a failed request is not repeated at the next login.
    m_requestSent = true;
    QNetworkRequest request(QUrl("http://" + WebHost() + kVersionFilePath));
    // Unpacked bytes could outgrow any cap on what arrives.
    request.setRawHeader("Accept-Encoding", "identity");
    QNetworkReply* reply = m_networkManager.get(request);
    // Hold no more than one byte past the cap; a file that reaches it is dropped.
    reply->setReadBufferSize(kMaxVersionFileBytes + 1);
    // The cap is 65536 bytes and the buffer holds 65537, so the extra byte reveals a file that is
    // too long. The abort finishes the reply with an error, which OnRequestFinished drops.
    connect(reply, &QNetworkReply::readyRead, reply, [reply] {
        if (reply->bytesAvailable() > kMaxVersionFileBytes)
            reply->abort();
    });
}

void UpdateChecker::OnRequestFinished(QNetworkReply* ip_reply) {
    ip_reply->deleteLater();
    // An error page or a cut-off file is no version file.
    if (ip_reply->error() != QNetworkReply::NoError)
        return;
    const QByteArray file = ip_reply->read(kMaxVersionFileBytes + 1);
    if (file.size() > kMaxVersionFileBytes)
        return;
    Announce(file);
}

void UpdateChecker::Announce(const QByteArray& i_file) {
    // What follows the last line feed is an incomplete line.
    const QList<QByteArray> lines = i_file.split('\n');

    bool isNumber = false;
    qint64 version = Line(lines, 0).toLongLong(&isNumber, 10);
    if (!isNumber)
        version = 0;
    const qint64 skipped = GetGlobal("skip_version").asString().toLongLong();
    if (version <= g_currentVersion || version <= skipped)
        return;

    const QString linkStart = Line(lines, 1);
    if (linkStart.isEmpty())
        return;
    const QString fileName = Line(lines, 2);
    if (fileName.isEmpty())
        return;
    const QString downloadLink = linkStart + "/Linux/" + fileName + ".tgz";
    const QString webHost = QUrl("http://" + WebHost()).host();
    if (!IsLinkOnWebHost(downloadLink)) {
        Log("server", 1,
            QString("New version %1 ignored: its download link is not on %2").arg(version).arg(webHost),
            Item());
        return;
    }

    QStringList description;
    // For "7\nlink\nname\na\nb\n" the split gives six pieces; indexes 3 and 4 yield "a" and "b",
    // and the empty piece at 5 is left out.
    for (int index = 3; index < lines.size() - 1; ++index)
        description << Line(lines, index);
    emit NewVersion(version, downloadLink, description);
}
