#pragma once

#include <QString>

// Where the account password is kept instead of the client data file: the desktop's secret store
// in the application, a scriptable fake in tests. Every call returns only once the store has
// answered or has given up, so what the data saver does never depends on timing.
class SecretStore {
public:
    enum Result {
        Done,     // the secret was read, written or deleted
        NotFound, // the store answered that it holds no secret for the account
        NoAnswer  // no store answered, or it refused; nothing is known about the secret
    };

    virtual ~SecretStore() = default;

    virtual Result readSecret(const QString& i_account, QString& o_secret) = 0;
    virtual Result writeSecret(const QString& i_account, const QString& i_secret) = 0;
    virtual Result deleteSecret(const QString& i_account) = 0;
};
