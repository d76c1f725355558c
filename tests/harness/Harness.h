#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class FakeSecretStore;
class LogRecorder;
class QSocketNotifier;
class Server;
class UpdateChecker;

// The client's services without windows: created in the composition root's order, driven by
// commands on standard input (one per line), reporting every signal of the wired services and
// every log entry as one line on standard output.
class Harness : public QObject {
    Q_OBJECT
public:
    Harness();
    ~Harness() override;

    // Reads commands from standard input until it ends or "quit" arrives.
    void start();

private slots:
    void onStandardInput();

private:
    void wireServer();
    void runCommand(const QString& i_line);
    QString dataFolder() const;

    std::unique_ptr<FakeSecretStore> mp_secrets;
    LogRecorder* mp_log = nullptr;
    Server* mp_server = nullptr;
    UpdateChecker* mp_updateChecker = nullptr;
    QSocketNotifier* mp_input = nullptr;
    QByteArray m_pendingInput;
};

// One line on standard output, flushed at once so that a test reading the pipe sees it.
void Emit(const QString& i_line);
