#pragma once

#include "store/SecretStore.h"

#include <QMap>
#include <QString>

// A secret store for tests: it answers from memory, or does not answer at all. With a backing
// file it keeps its secrets there, so that two processes of one test share them; that file
// stands for the desktop's keyring and lies outside the HOME the client writes to.
class FakeSecretStore : public SecretStore {
public:
    explicit FakeSecretStore(QString i_backingFile = QString());

    Result readSecret(const QString& i_account, QString& o_secret) override;
    Result writeSecret(const QString& i_account, const QString& i_secret) override;
    Result deleteSecret(const QString& i_account) override;

    // While false, every call returns NoAnswer and changes nothing.
    void setAnswering(bool i_answering) { m_answering = i_answering; }
    QMap<QString, QString> secrets() const { return m_secrets; }
    void setSecrets(const QMap<QString, QString>& i_secrets);
    int calls() const { return m_calls; }

private:
    void persist() const;

    QString m_backingFile;
    QMap<QString, QString> m_secrets;
    bool m_answering = true;
    int m_calls = 0;
};
