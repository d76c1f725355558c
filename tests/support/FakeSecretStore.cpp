/*
 * Holds the secrets in a map and, given a backing file, mirrors the map there through QDataStream.
 * The file is read once, at construction, and rewritten whole after a change, so an instance does
 * not pick up what another writes later.
 */
#include "support/FakeSecretStore.h"

#include <QDataStream>
#include <QFile>

FakeSecretStore::FakeSecretStore(QString i_backingFile) : m_backingFile(std::move(i_backingFile)) {
    if (m_backingFile.isEmpty())
        return;
    QFile file(m_backingFile);
    // A file that cannot be opened, such as one not yet created, leaves the map empty.
    if (file.open(QIODevice::ReadOnly)) {
        QDataStream in(&file);
        in >> m_secrets;
    }
}

SecretStore::Result FakeSecretStore::readSecret(const QString& i_account, QString& o_secret) {
    // Counted before the answering check, so unanswered calls show in calls() too.
    ++m_calls;
    if (!m_answering)
        return NoAnswer;
    const auto it = m_secrets.constFind(i_account);
    if (it == m_secrets.constEnd())
        return NotFound;
    o_secret = *it;
    return Done;
}

SecretStore::Result FakeSecretStore::writeSecret(const QString& i_account, const QString& i_secret) {
    ++m_calls;
    if (!m_answering)
        return NoAnswer;
    m_secrets[i_account] = i_secret;
    persist();
    return Done;
}

SecretStore::Result FakeSecretStore::deleteSecret(const QString& i_account) {
    ++m_calls;
    if (!m_answering)
        return NoAnswer;
    // Zero removed means the account was absent, so the file needs no rewriting.
    if (m_secrets.remove(i_account) == 0)
        return NotFound;
    persist();
    return Done;
}

void FakeSecretStore::setSecrets(const QMap<QString, QString>& i_secrets) {
    m_secrets = i_secrets;
    persist();
}

void FakeSecretStore::persist() const {
    if (m_backingFile.isEmpty())
        return;
    QFile file(m_backingFile);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        QDataStream out(&file);
        out << m_secrets;
    }
}
