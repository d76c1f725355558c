#pragma once

#include "store/SecretStore.h"

#include <QObject>
#include <QString>

namespace QKeychain {
class Job;
}

// The desktop's secret store (the Secret Service over D-Bus on Linux), reached through QtKeychain.
// Each call waits in a local event loop until the store answers, at most the given time (long
// enough for the user to unlock a locked keyring); a store that does not answer in time counts
// as none. Nothing is ever written in the clear as a fall-back.
class KeychainSecretStore : public QObject, public SecretStore {
    Q_OBJECT
public:
    explicit KeychainSecretStore(QString i_service = "Brindlex", int i_timeoutMs = 30000,
                                 QObject* ip_parent = nullptr);
    ~KeychainSecretStore() override;

    Result readSecret(const QString& i_account, QString& o_secret) override;
    Result writeSecret(const QString& i_account, const QString& i_secret) override;
    Result deleteSecret(const QString& i_account) override;

private:
    // Starts the job and waits for it; returns false when it did not finish in time.
    bool run(QKeychain::Job* ip_job);
    Result outcome(QKeychain::Job* ip_job, const char* i_what);

    QString m_service;
    int m_timeoutMs;
};
