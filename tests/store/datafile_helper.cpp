// One side of the client data file's round trip across two processes, run by the tests with a
// temporary HOME.
//   store_datafile_helper save [--keychain]   writes the defaults, changes them as a user would, saves
//                                             and writes the diagnostics dump
//   store_datafile_helper load [--keychain]   writes the defaults, loads, prints what the store holds
//   store_datafile_helper killed              saves "language" = "nl", then a larger store with "de"
//                                             into a pipe at the unfinished file's name, prints
//                                             "writing" and waits to be killed mid-write
// The password to save comes from BRINDLEX_TEST_PASSWORD. Without --keychain the secrets go to a
// fake secret store kept in the file BRINDLEX_TEST_SECRETS; with it, to the desktop's secret store
// under the service "BrindlexTest". Signals and log texts are printed too.

#include "DataFileSchema.h"

#include "platform/KeychainSecretStore.h"
#include "support/FakeSecretStore.h"
#include "support/LogCapture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>

#include <sys/stat.h>

#include <cstdio>
#include <memory>

using namespace datafile;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString mode = args.value(1);
    if (mode != "save" && mode != "load" && mode != "killed") {
        std::fprintf(stderr, "usage: store_datafile_helper save|load|killed [--keychain]\n");
        return 2;
    }
    QTextStream out(stdout);
    LogCapture log;
    createSchema();
    DataSaver saver(1);
    registerSaved(saver);
    std::unique_ptr<KeychainSecretStore> keychain;
    std::unique_ptr<FakeSecretStore> fake;
    if (args.contains("--keychain")) {
        keychain.reset(new KeychainSecretStore("BrindlexTest", 5000));
        saver.setSecretStore(keychain.get());
    } else {
        fake.reset(new FakeSecretStore(qEnvironmentVariable("BRINDLEX_TEST_SECRETS")));
        saver.setSecretStore(fake.get());
    }
    QStringList signalNames;
    QObject::connect(&saver, &DataSaver::dataLoaded, [&] { signalNames << "dataLoaded"; });
    QObject::connect(&saver, &DataSaver::noData, [&] { signalNames << "noData"; });
    QObject::connect(&saver, &DataSaver::dataAboutToBeSaved, [&] { signalNames << "dataAboutToBeSaved"; });
    QObject::connect(&saver, &DataSaver::dataSaved, [&] { signalNames << "dataSaved"; });

    // The defaults, written before the load as the main window does.
    setSetting("server_port", "2416");
    setSetting("listening_port", "2234");
    setSetting("show_diagnostics", "no");
    const QString folder = QDir::homePath() + "/.BrindlexQt";

    if (mode == "save") {
        setSetting("server_port", "2417");
        setSetting("username", "alice");
        setSetting("password", qEnvironmentVariable("BRINDLEX_TEST_PASSWORD").toStdString());
        setSetting("vglobal", "finish_uploads_and_quit", "yes");
        addToUserList("carol", "friends");
        d["user"]->newItem("dave") += d["is_ignored"]->globalItem();
        Item bob = d["user"]->newItem("bob");
        bob += d["is_online"]->globalItem();
        bob += d["peer_socket"]->newItem(Value(&saver));
        saver.save(folder);
        if (!saver.saveAll(QDir::homePath() + "/store-dump.dat"))
            out << "saveAll failed\n";
    } else if (mode == "killed") {
        setSetting("language", "nl");
        saver.save(folder);
        const QByteArray pipe = QFile::encodeName(folder + "/1/unfinished-brindlex-client.dat");
        if (::mkfifo(pipe.constData(), 0600) != 0)
            return 3;
        setSetting("language", "de");
        for (int n = 0; n < 20000; ++n)
            addToUserList(QString("user %1").arg(n), "friends");
        saver.requestSave(folder);
        out << "writing\n";
        out.flush();
        return app.exec();
    } else {
        try {
            saver.load(folder);
        } catch (const DataLoadFailure& failure) {
            out << "failure " << failure.keptIn() << "\n";
        }
        for (const QString& line : describeStore())
            out << line << "\n";
    }
    for (const QString& name : signalNames)
        out << "signal " << name << "\n";
    for (const QString& text : log.texts("Configuration Data"))
        out << "log " << text << "\n";
    return 0;
}
