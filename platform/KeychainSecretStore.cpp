/*
 * Makes QtKeychain's asynchronous jobs look like blocking calls with a time limit. Each operation
 * creates a job, lets run() wait for it in a local event loop, and has outcome() turn its error
 * into a result. A timeout and any error other than a missing entry both come back as NoAnswer.
 */
#include "platform/KeychainSecretStore.h"

#include "store/Log.h"

#include <QEventLoop>
#include <QTimer>

#include <qt5keychain/keychain.h>

namespace {
const char* const kCategory = "Configuration Data";
}

KeychainSecretStore::KeychainSecretStore(QString i_service, int i_timeoutMs, QObject* ip_parent)
    : QObject(ip_parent), m_service(std::move(i_service)), m_timeoutMs(i_timeoutMs) {}

KeychainSecretStore::~KeychainSecretStore() = default;

bool KeychainSecretStore::run(QKeychain::Job* ip_job) {
    // Never the plain settings file that QtKeychain can fall back to.
    ip_job->setInsecureFallback(false);
    // The job has to outlive its finished signal, because its error and text are read after run()
    // returns.
    ip_job->setAutoDelete(false);
    bool finished = false;
    QEventLoop loop;
    connect(ip_job, &QKeychain::Job::finished, &loop, [&finished, &loop]() {
        finished = true;
        loop.quit();
    });
    QTimer::singleShot(m_timeoutMs, &loop, &QEventLoop::quit);
    ip_job->start();
    // A job that finished inside start() has already called quit() on a loop that was not running,
    // and exec() would then wait for the whole timeout. User input is held back during the wait,
    // but timers and other events still run, so other code can be entered from here.
    if (!finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!finished) {
        // The job may still answer later; it then deletes itself (or goes with this object).
        disconnect(ip_job, nullptr, &loop, nullptr);
        ip_job->setAutoDelete(true);
        Log(kCategory, 1, QString("The secret store did not answer within %1 ms").arg(m_timeoutMs), Item());
        return false;
    }
    return true;
}

SecretStore::Result KeychainSecretStore::outcome(QKeychain::Job* ip_job, const char* i_what) {
    const QKeychain::Error error = ip_job->error();
    const QString text = ip_job->errorString();
    // Deletion is put off to the event loop, so readSecret can still take the text from the job
    // after this returns.
    ip_job->deleteLater();
    if (error == QKeychain::NoError)
        return Done;
    if (error == QKeychain::EntryNotFound)
        return NotFound;
    Log(kCategory, 1, QString("The secret store could not %1 the password: %2").arg(i_what, text), Item());
    return NoAnswer;
}

SecretStore::Result KeychainSecretStore::readSecret(const QString& i_account, QString& o_secret) {
    auto* job = new QKeychain::ReadPasswordJob(m_service, this);
    job->setKey(i_account);
    // After a timeout the job deletes itself, so it must not be used past this point. o_secret is
    // written only when the result is Done.
    if (!run(job))
        return NoAnswer;
    const Result result = outcome(job, "read");
    if (result == Done)
        o_secret = job->textData();
    return result;
}

SecretStore::Result KeychainSecretStore::writeSecret(const QString& i_account, const QString& i_secret) {
    auto* job = new QKeychain::WritePasswordJob(m_service, this);
    job->setKey(i_account);
    job->setTextData(i_secret);
    if (!run(job))
        return NoAnswer;
    return outcome(job, "write");
}

SecretStore::Result KeychainSecretStore::deleteSecret(const QString& i_account) {
    auto* job = new QKeychain::DeletePasswordJob(m_service, this);
    job->setKey(i_account);
    if (!run(job))
        return NoAnswer;
    return outcome(job, "delete");
}
