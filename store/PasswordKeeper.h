#pragma once

#include <QString>

class SecretStore;

// Keeps the account password in the secret store instead of the data file, and brings it back into
// the settings after a load.
class PasswordKeeper {
public:
    // Without a store the password lives for the run only. Not owned.
    void setSecretStore(SecretStore* ip_store) { mp_secretStore = ip_store; }
    // Gives the password of the settings to the secret store, unless it holds it already; false
    // when it could not be kept (no store answered, or no user name is set).
    bool store();
    // Reads the user's password from the secret store into the settings.
    void restore();

private:
    SecretStore* mp_secretStore = nullptr;
    // What the secret store is known to hold, so that an unchanged password is not written again.
    bool m_secretKnown = false;
    QString m_secretAccount;
    QString m_secretValue;
    // Whether a password of this account was held in this run (read from the keyring or set):
    // only then does an empty one mean the user cleared it, and the keyring's copy goes.
    bool m_passwordSeen = false;
    QString m_passwordSeenAccount;
};
