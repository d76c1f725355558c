/*
 * Moves the account password between the settings and the secret store: store() hands it over and
 * restore() brings it back. Both take the user name from the settings, so that must be present
 * first. They share a record of what the secret store is known to hold, which spares repeated
 * writes, and a note of the account whose password was seen, which decides whether an empty
 * password means a deletion.
 */
#include "store/PasswordKeeper.h"

#include "store/Data.h"
#include "store/GlobalSettings.h"
#include "store/Log.h"
#include "store/SecretStore.h"
#include "store/Type.h"

namespace {

const char* const kCategory = "Configuration Data";

Type* settingsType() {
    return d.hasType("global");
}

Item settingValue(const char* i_name) {
    return PeekGlobal(i_name);
}

} // namespace

bool PasswordKeeper::store() {
    const QString account = settingValue("username").asString();
    const QString password = settingValue("password").asString();
    if (account.isEmpty()) {
        if (!password.isEmpty())
            Log(kCategory, 1, "No user name is set: the password is kept in memory for this run only",
                Item());
        return password.isEmpty();
    }
    // The account is compared too, so a changed user name sends the same password again under the
    // new name.
    if (m_secretKnown && m_secretAccount == account && m_secretValue == password)
        return true;
    if (password.isEmpty() && !(m_passwordSeen && m_passwordSeenAccount == account)) {
        // No password was ever held for this account in this run: the keyring may hold one that
        // it could not give at the load (locked, or not yet up). Only a password the user
        // cleared is deleted.
        Log(kCategory, 2, "No password is set in this run: the keyring is left as it is", Item());
        return true;
    }
    // Noted before the write, so that a password the store failed to take still leads to a
    // deletion once it is cleared.
    if (!password.isEmpty()) {
        m_passwordSeen = true;
        m_passwordSeenAccount = account;
    }
    SecretStore::Result result = SecretStore::NoAnswer;
    if (mp_secretStore)
        result = password.isEmpty() ? mp_secretStore->deleteSecret(account)
                                    : mp_secretStore->writeSecret(account, password);
    // A deletion that finds nothing has reached its goal as well.
    if (result == SecretStore::Done || (password.isEmpty() && result == SecretStore::NotFound)) {
        m_secretKnown = true;
        m_secretAccount = account;
        m_secretValue = password;
        if (password.isEmpty())
            m_passwordSeen = false;
        return true;
    }
    // What the store holds is now uncertain, so the next call tries again. A failed deletion still
    // returns true, as no password is left unsaved.
    m_secretKnown = false;
    if (!password.isEmpty())
        Log(kCategory, 1,
            "No secret store answered: the password is kept in memory for this run only and is not saved",
            Item());
    return password.isEmpty();
}

void PasswordKeeper::restore() {
    m_secretKnown = false;
    const QString account = settingValue("username").asString();
    if (account.isEmpty())
        return;
    QString secret;
    const SecretStore::Result result =
        mp_secretStore ? mp_secretStore->readSecret(account, secret) : SecretStore::NoAnswer;
    if (result == SecretStore::NoAnswer) {
        Log(kCategory, 1,
            "No secret store answered: the stored password cannot be read, and the keyring is left as it "
            "is; a password entered now is kept in memory until a save reaches the keyring",
            Item());
        return;
    }
    m_secretKnown = true;
    m_secretAccount = account;
    if (result == SecretStore::NotFound) {
        // A file written before the password left it still holds one; it goes to the store next.
        m_secretValue.clear();
        return;
    }
    m_secretValue = secret;
    m_passwordSeen = true;
    m_passwordSeenAccount = account;
    Type* settings = settingsType();
    Type* values = d.hasType("global_value");
    if (!settings || !values || !settings->isRelated(values))
        return;
    settings->newItem("password") += values->newItem(Value(secret));
}
