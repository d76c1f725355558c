/*
 * Runs the client's services without a window and lets another process drive them by lines of
 * text. The constructor builds the services in a fixed order and connects their signals to slots
 * that print a "signal" line; a log sink prints entries as "log" lines. After start(),
 * onStandardInput() cuts standard input into lines and runCommand() acts on a line itself or hands
 * it to a helper for shares, transfers, messages or peers. The slots and commands work on the same
 * service objects and the shared item store d, all from the one event loop, so start() needs that
 * loop running.
 */
#include "Harness.h"

#include "app/AwayManager.h"
#include "app/ServiceShutdown.h"
#include "peer/DNetManager.h"
#include "peer/PeerMessageCodes.h"
#include "peer/PeerMessageDecoders.h"
#include "peer/PeerMessenger.h"
#include "peer/UserInfoReplyEncoder.h"
#include "server/Server.h"
#include "server/UpdateChecker.h"
#include "shares/SharedFoldersManager.h"
#include "store/ApplicationData.h"
#include "store/Data.h"
#include "store/DataSaver.h"
#include "store/DelayedInvoker.h"
#include "store/DiagnosticsLog.h"
#include "store/GlobalSettings.h"
#include "store/LogSink.h"
#include "store/TimerManager.h"
#include "support/FakeSecretStore.h"
#include "transfers/TransferQueueManager.h"
#include "views/users/OwnUserInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <QSocketNotifier>
#include <QTcpSocket>

#include <cstdio>
#include <set>
#include <unistd.h>
#include <vector>

// Writes the UTF-8 bytes with their length and flushes at once. Standard output is fully buffered
// when it is a pipe, so without the flush a reader could wait for a line that still sits in the
// buffer. Nothing is escaped here: a line break inside the text would come out as two lines, which
// is why callers pass foreign text through OneLine(), EscapedWord() or Token().
void Emit(const QString& i_line) {
    const QByteArray bytes = i_line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    std::fflush(stdout);
}

namespace {

QString Join(const QStringList& i_parts) {
    return i_parts.join(' ');
}

} // namespace

// Keeps a text on one output line by writing control characters as '%' and two upper-case
// hexadecimal digits: a line break becomes "%0A". Blanks and '%' stay as they are, so the result
// is for reading and is not a single word.
QString OneLine(const QString& i_text, int i_maxLength) {
    QString line;
    for (const QChar c : i_text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            line += QString("%%1").arg(c.unicode(), 2, 16, QChar('0')).toUpper();
        else
            line += c;
    }
    // The limit counts the escaped text, and the note about the rest comes on top of it. With a
    // limit of 10, a line of 25 characters becomes its first 10 followed by "...(+15)".
    if (line.size() > i_maxLength)
        line = line.left(i_maxLength) + QString("...(+%1)").arg(line.size() - i_maxLength);
    return line;
}

// Like OneLine(), but the result has no blanks and can be turned back, because the blank and '%'
// itself are escaped too: "a b%" becomes "a%20b%25". It is not cut, so a reader gets the whole
// value. An empty text gives an empty word.
QString EscapedWord(const QString& i_text) {
    QString word;
    for (const QChar c : i_text) {
        if (c.unicode() <= 0x20 || c.unicode() == 0x7f || c == '%')
            word += QString("%%1").arg(c.unicode(), 2, 16, QChar('0')).toUpper();
        else
            word += c;
    }
    return word;
}

namespace {

// Prints "signal <name> <arguments>". The arguments go through OneLine() one by one, so a long one
// is cut without losing those after it. Blanks inside an argument stay: {"a b", "1"} ends the line
// with "a b 1", so a reader cannot split on blanks alone once free text is among the arguments.
void Signal(const char* i_name, const QStringList& i_args = QStringList()) {
    QStringList args;
    for (const QString& arg : i_args)
        args << OneLine(arg);
    Emit(Join(QStringList({"signal", QString::fromLatin1(i_name)}) + args));
}

QString Bool(bool i_value) {
    return i_value ? "true" : "false";
}

// The length is passed along, so a zero byte in the name does not end it. Bytes that are not valid
// UTF-8 come out as replacement characters, so the printed name need not match the original byte
// for byte.
QString Bytes(const std::string& i_bytes) {
    return QString::fromUtf8(i_bytes.data(), static_cast<int>(i_bytes.size()));
}

QString Number(long long i_value) {
    return QString::number(i_value);
}

// One space-free word of a container line: '%', blanks and control characters are escaped.
constexpr int kMaxTokenLength = 120;

// "my file.txt" becomes "my%20file.txt". The cut comes after the escaping, so a token of 130
// characters keeps its first 120 and gets "...", and the cut may fall inside an escape. A cut
// token therefore cannot be turned back into the name.
QString Token(const std::string& i_bytes) {
    QString token;
    for (const QChar c : QString::fromUtf8(i_bytes.data(), static_cast<int>(i_bytes.size()))) {
        if (c.unicode() <= 0x20 || c.unicode() == 0x7f || c == '%')
            token += QString("%%1").arg(c.unicode(), 2, 16, QChar('0')).toUpper();
        else
            token += c;
    }
    if (token.size() > kMaxTokenLength)
        token = token.left(kMaxTokenLength) + "...";
    return token;
}

// Containers are summed up in bounded lines: at most this many folders of a map, and this many
// files of a folder, are named; the rest is counted.
constexpr int kMaxFoldersShown = 20;
constexpr int kMaxFilesShown = 10;

// "<folder> <file count> <name>:<size> ... [+<files not named>]"
QString FolderLine(const std::string& i_folder, const FileInfoSet& i_files) {
    // The second word is the full number of files, also when fewer are named after it.
    QStringList words({Token(i_folder), QString::number(i_files.size())});
    int shown = 0;
    for (const FileInfo& file : i_files) {
        // The counter is compared before it is raised: ten files pass with 0 to 9, and the
        // eleventh meets 10 and ends the loop.
        if (shown++ == kMaxFilesShown)
            break;
        // Token() leaves ':' alone, so a file name may hold one. The size is what follows the last
        // ':' of the word.
        words << QString("%1:%2").arg(Token(file.name)).arg(file.size);
    }
    // Thirteen files give "+3", exactly ten give no such word. The subtraction is unsigned and
    // would wrap for a smaller set, so it must stay behind this test.
    if (i_files.size() > static_cast<std::size_t>(kMaxFilesShown))
        words << QString("+%1").arg(i_files.size() - kMaxFilesShown);
    return words.join(' ');
}

// Adds up the files folder by folder, so the same name in two folders counts twice. The total
// covers the whole map, whatever number of folders EmitFolders() names.
long long FileCount(const FileInfoMap& i_map) {
    long long files = 0;
    for (const auto& folder : i_map)
        files += static_cast<long long>(folder.second.size());
    return files;
}

// One "content" line per folder of the map, in the map's (bytewise) order.
void EmitFolders(const QString& i_prefix, const FileInfoMap& i_map) {
    // Works as the counter in FolderLine() does: twenty folders are printed, and the twenty-first
    // ends the loop.
    int shown = 0;
    for (const auto& folder : i_map) {
        if (shown++ == kMaxFoldersShown)
            break;
        Emit(i_prefix + ' ' + FolderLine(folder.first, folder.second));
    }
    // A map of 25 folders ends with "<prefix> +5 folders"; an empty map prints nothing at all, so
    // only the counts of the signal line tell of it.
    if (i_map.size() > static_cast<std::size_t>(kMaxFoldersShown))
        Emit(QString("%1 +%2 folders").arg(i_prefix).arg(i_map.size() - kMaxFoldersShown));
}

// How many items of the type the store holds.
QString Count(const char* i_type) {
    // Gives one word of a state line, such as "peer_socket=2" for two items.
    return QString("%1=%2").arg(i_type).arg(d[i_type]->itemCount());
}

} // namespace

// The diagnostics form's place without its window: every entry a "log" line, with the records and
// the area files under HOME as the client keeps them.
class HarnessLog : public LogSink, public DiagnosticsLog::Display {
public:
    // Base classes are built before members, so the pointer given to m_log already refers to a
    // complete Display. From here on diagnosticsForm points to this object. Entries come in
    // through Log(), pass through m_log and are printed by showLine().
    HarnessLog() : m_log(this) { diagnosticsForm = this; }
    ~HarnessLog() override {
        // The process-wide pointer is cleared only while it still points here, so a sink that was
        // set later is left in place.
        if (diagnosticsForm == this)
            diagnosticsForm = nullptr;
    }
    DiagnosticsLog& log() { return m_log; }
    void Log(QString i_category, int i_level, QString i_text, Item i_item) override {
        m_log.log(i_category, i_level, i_text, i_item);
    }
    void showLine(const QString& i_area, bool, int i_level, const QString& i_text, const QString&) override {
        Emit(QString("log %1 %2 %3").arg(i_area).arg(i_level).arg(i_text));
    }

private:
    DiagnosticsLog m_log;
};

// The order matters in two ways. Later services use the objects and process-wide pointers that
// earlier steps set up, and Qt runs the slots of a signal in the order they were connected.
// Because wireServer() comes before the messenger is made, the line for a server signal is printed
// before the messenger's own slot reacts to it, so causes stand before effects in the output.
Harness::Harness() {
    // The application object: the data saver, the settings types and the timers.
    ApplicationData::CreateApplicationData();
    TimerManager::Obj();
    // The main window's constructor.
    g_currentVersion = ApplicationData::kBuildVersion;
    // The desktop's keyring stands in as a file beside HOME (or memory), never inside it.
    mp_secrets.reset(new FakeSecretStore(qEnvironmentVariable("BRINDLEX_HARNESS_SECRETS")));
    // The data saver gets a plain pointer while mp_secrets keeps the ownership. Members are
    // destroyed after the destructor's body, so the store still exists while DeleteServices() runs
    // there.
    dataSaver->setSecretStore(mp_secrets.get());

    // The composition root: the server connection first, its schema right after it.
    mp_server = new Server;
    mp_server->CreateData();
    wireServer();
    // The toolbar's place, right after the server connection: the away manager.
    mp_away = AwayManager::Obj();
    connect(mp_away, &AwayManager::AwaySet, this,
            [](bool i_away) { Signal("AwayManager.AwaySet", {Bool(i_away)}); });
    // Then the peer messenger and the delayed invoker; the rest of the client is not here.
    mp_peer = new PeerMessenger;
    wirePeer();
    mp_delayedInvoker = new DelayedInvoker;
    // The distributed-network manager follows; it takes the messenger's distributed sockets.
    mp_dnet = new DNetManager;
    wireDNet();
    // The shared-folders manager's place, after the distributed-network manager.
    mp_sharedFolders = new SharedFoldersManager;
    wireShares();

    // The diagnostics form's place: every entry becomes a line.
    mp_log.reset(new HarnessLog);
    // The log exists only from this point, so entries made while the services above were being
    // built do not reach it.
    mp_log->log().init();
    mp_log->log().registerLoggableItemType("user");
    SetGlobal("show_diagnostics", "yes");

    // Connected in the constructor, before start() lets the first command in, so the outcome of a
    // "load" or "save" command is not missed.
    connect(dataSaver, &DataSaver::dataLoaded, this, [] { Signal("DataSaver.dataLoaded"); });
    connect(dataSaver, &DataSaver::noData, this, [] { Signal("DataSaver.noData"); });
    connect(dataSaver, &DataSaver::dataSaved, this, [] { Signal("DataSaver.dataSaved"); });

    // After the load in the real client; its only effect comes with the first login.
    mp_updateChecker = new UpdateChecker(this);
    mp_updateChecker->init();
    connect(mp_updateChecker, &UpdateChecker::NewVersion, this,
            [](qint64 i_version, QString i_link, QStringList i_description) {
                // Of the description only the number of its lines is printed.
                Signal("UpdateChecker.NewVersion", QStringList({QString::number(i_version), i_link,
                                                                QString::number(i_description.size())}));
            });
    // The transfer queue manager's place, after the diagnostics form; it takes the messenger's
    // file connections itself.
    mp_transfers = new TransferQueueManager;
    // A changed download list is saved soon, as in the real client.
    connect(mp_transfers, &TransferQueueManager::DownloadsSaveDue, this,
            [this] { dataSaver->save(dataFolder()); });
    wireUploads();
    // The download side's lines, once the transfer engine is there.
    wireDownloads();
}

// The log goes first and takes itself out of diagnosticsForm, so that services being deleted do
// not write to a log that is gone. A taken socket that was deleted elsewhere has left a null
// QPointer, and deleting null does nothing. The services go last, while the harness is still a
// whole QObject.
Harness::~Harness() {
    mp_log.reset();
    for (const QPointer<QTcpSocket>& socket : m_takenSockets)
        delete socket.data();
    // Every service through its process-wide pointer, as at shutdown.
    DeleteServices();
}

// The slots have the harness as their context, so Qt ends the connections when the harness goes.
// The services are deleted earlier, in the destructor's body, so a signal they emit while going
// down is still printed. The arguments are printed in the order of the signal's own.
void Harness::wireServer() {
    Server* s = mp_server;
    connect(s, &Server::Connecting, this, [] { Signal("Server.Connecting"); });
    connect(s, &Server::ConnectionFailed, this, [](QString r) { Signal("Server.ConnectionFailed", {r}); });
    connect(s, &Server::Connected, this, [] { Signal("Server.Connected"); });
    connect(s, &Server::Disconnected, this, [] { Signal("Server.Disconnected"); });
    connect(s, &Server::SearchRequested, this, [](uint t, QString text, bool w) {
        Signal("Server.SearchRequested", {QString::number(t), text, Bool(w)});
    });
    connect(s, &Server::RoomChat, this, [](QString room, QString user, QString text) {
        Signal("Server.RoomChat", {room, user, text});
    });
    // time_t has no fixed width, so the cast picks one overload of QString::number() on any
    // platform.
    connect(s, &Server::PrivateChat, this, [](QString user, QString text, time_t time, bool spontaneous) {
        Signal("Server.PrivateChat",
               {user, text, QString::number(static_cast<qint64>(time)), Bool(spontaneous)});
    });
    connect(s, &Server::PrivateChatSent, this, [](QString user, QString text) {
        Signal("Server.PrivateChatSent", {user, text});
    });
    connect(s, &Server::IndirectPeerConnectionFailure, this,
            [](uint token) { Signal("Server.IndirectPeerConnectionFailure", {QString::number(token)}); });
    connect(s, &Server::DNetParentMinSpeed, this,
            [](int speed) { Signal("Server.DNetParentMinSpeed", {QString::number(speed)}); });
    connect(s, &Server::DNetParentSpeedConnectionRatio, this,
            [](int ratio) { Signal("Server.DNetParentSpeedConnectionRatio", {QString::number(ratio)}); });
    // The list comes by reference and is shared with the signal's other slots, so only its size is
    // read and nothing in it is changed.
    connect(s, &Server::DNetPossibleParents, this, [](std::list<std::pair<QString, TCPAddress>>& parents) {
        Signal("Server.DNetPossibleParents", {QString::number(parents.size())});
    });
    // Reports how many bytes are left without reading them. The stream comes by reference, so
    // whatever was read here would be missing for a slot that runs later.
    connect(s, &Server::DNetMessage, this, [](MemStream& message) {
        Signal("Server.DNetMessage", {QString::number(message.GetPendingReadLength())});
    });
    connect(s, &Server::DNetDeliveryReport, this,
            [](int value) { Signal("Server.DNetDeliveryReport", {QString::number(value)}); });
    connect(s, &Server::DNetReset, this, [] { Signal("Server.DNetReset"); });
    connect(s, &Server::ReceivedUserStats, this, [](QString user, UserStats stats) {
        Signal("Server.ReceivedUserStats",
               {user, QString::number(stats.m_averageSpeed), QString::number(stats.m_count1),
                QString::number(stats.m_fileCount), QString::number(stats.m_count2)});
    });
    connect(s, &Server::WishListWait, this,
            [](uint seconds) { Signal("Server.WishListWait", {QString::number(seconds)}); });
    connect(s, &Server::AddUserResponse, this, [](QString user, bool added) {
        Signal("Server.AddUserResponse", {user, Bool(added)});
    });
    connect(s, &Server::ReceivedOwnPrivilegesStatus, this,
            [](int seconds) { Signal("Server.ReceivedOwnPrivilegesStatus", {QString::number(seconds)}); });
    connect(s, &Server::SearchCorrelations, this,
            [](QString text) { Signal("Server.SearchCorrelations", {text}); });
    connect(s, &Server::PrivateRoomAddEnabled, this,
            [](bool enabled) { Signal("Server.PrivateRoomAddEnabled", {Bool(enabled)}); });
    connect(s, &Server::DirectFileSearch, this, [](QString user, uint ticket, QString text) {
        Signal("Server.DirectFileSearch", {user, QString::number(ticket), text});
    });
    connect(s, &Server::AdminMessage, this, [](QString text) { Signal("Server.AdminMessage", {text}); });
    connect(s, &Server::LoggedInElsewhere, this, [] { Signal("Server.LoggedInElsewhere"); });
    // The address is printed as the plain number the signal carries, not in dotted form.
    connect(s, &Server::UserAddressReceived, this, [](QString user, uint address, int port, int obfuscated) {
        Signal("Server.UserAddressReceived",
               {user, QString::number(address), QString::number(port), QString::number(obfuscated)});
    });
    connect(s, &Server::PeerConnectionRequested, this,
            [](QString user, QString type, uint address, int port, uint token, int obfuscated) {
                Signal("Server.PeerConnectionRequested",
                       {user, type, QString::number(address), QString::number(port), QString::number(token),
                        QString::number(obfuscated)});
            });
    // The new password itself is a secret: only the event is reported.
    connect(s, &Server::PasswordChanged, this, [](QString) { Signal("Server.PasswordChanged"); });
}

void Harness::wirePeer() {
    // The messenger connects itself to what the server brokers; only its signals are printed here.
    PeerMessenger* p = mp_peer;
    connect(p, &PeerMessenger::ReceivedSearchResults, this,
            [](QString user, uint ticket, std::list<FileInfo>& publicResults,
               std::list<FileInfo>& privateResults, bool freeSlots, int speed, int queued) {
                Signal("PeerMessenger.ReceivedSearchResults",
                       {user, QString::number(ticket), Number(static_cast<long long>(publicResults.size())),
                        Number(static_cast<long long>(privateResults.size())), Bool(freeSlots), Number(speed),
                        Number(queued)});
            });
    // The pointer is tested when the signal comes, not when it is connected, because the
    // constructor makes the transfer queue manager only after wirePeer(). If there is no manager,
    // the harness takes the socket, which gives it an owner that deletes it at the end.
    connect(p, &PeerMessenger::FileConnectionRequested, this,
            [this](QString user, QTcpSocket* socket, uint number) {
                Signal("PeerMessenger.FileConnectionRequested", {user, QString::number(number)});
                // The transfer engine takes download connections itself.
                if (!transferQueueManager)
                    takeSocket(socket);
            });
    // Containers: their "content" lines come first, so that a test that has seen the signal line
    // has every line of it.
    connect(
        p, &PeerMessenger::UserShare, this,
        [](QString user, FileInfoMap& share, FileInfoMap& privateShare, AttributeTranslationTable& table) {
            // The user name goes through OneLine() here because Emit() does not escape, while
            // Signal() does this for its own arguments.
            const QString prefix = "content PeerMessenger.UserShare " + OneLine(user);
            EmitFolders(prefix + " public", share);
            EmitFolders(prefix + " private", privateShare);
            // After the user come public folders, public files, private folders, private files and
            // table entries. Two public folders with 3 and 4 files, nothing private and an empty
            // table give "2 7 0 0 0". These are full counts, also when the content lines above
            // were cut short.
            Signal("PeerMessenger.UserShare",
                   {user, Number(static_cast<long long>(share.size())), Number(FileCount(share)),
                    Number(static_cast<long long>(privateShare.size())), Number(FileCount(privateShare)),
                    Number(static_cast<long long>(table.size()))});
        });
    connect(p, &PeerMessenger::FileTransferRequested, this,
            [](QString user, int direction, uint ticket, std::string file, qlonglong size) {
                Signal("PeerMessenger.FileTransferRequested",
                       {user, Number(direction), QString::number(ticket), Bytes(file), Number(size)});
            });
    connect(p, &PeerMessenger::QueueUploadRequested, this, [](QString user, QString file) {
        Signal("PeerMessenger.QueueUploadRequested", {user, file});
    });
    connect(p, &PeerMessenger::FileConnectionAccepted, this, [this](QString user, QTcpSocket* socket) {
        Signal("PeerMessenger.FileConnectionAccepted", {user});
        // The transfer engine takes upload connections itself.
        if (!transferQueueManager)
            takeSocket(socket);
    });
    connect(p, &PeerMessenger::FileTransferResponse, this,
            [](QString user, uint ticket, bool accepted, bool hasSize, qlonglong size, QString reason) {
                Signal("PeerMessenger.FileTransferResponse",
                       {user, QString::number(ticket), Bool(accepted), Bool(hasSize), Number(size), reason});
            });
    // The distributed-network manager owns these sockets (it connected to the signals itself).
    connect(p, &PeerMessenger::DNetConnectionRequested, this,
            [](QString user, QTcpSocket*) { Signal("PeerMessenger.DNetConnectionRequested", {user}); });
    connect(p, &PeerMessenger::DNetConnectionAccepted, this,
            [](QString user, QTcpSocket*) { Signal("PeerMessenger.DNetConnectionAccepted", {user}); });
    connect(p, &PeerMessenger::UploadFailed, this, [](QString user, std::string file) {
        Signal("PeerMessenger.UploadFailed", {user, Bytes(file)});
    });
    connect(p, &PeerMessenger::UploadDenied, this, [](QString user, std::string file, QString reason) {
        Signal("PeerMessenger.UploadDenied", {user, Bytes(file), reason});
    });
    // The shared-folders manager answers it; only the request is printed here.
    connect(p, &PeerMessenger::SharedFilesInFolderRequested, this,
            [](QString user, uint ticket, QString folder) {
                Signal("PeerMessenger.SharedFilesInFolderRequested", {user, QString::number(ticket), folder});
            });
    connect(p, &PeerMessenger::DownloadPlaceInLine, this, [](QString user, std::string file, int place) {
        Signal("PeerMessenger.DownloadPlaceInLine", {user, Bytes(file), Number(place)});
    });
    connect(p, &PeerMessenger::ConnectionToUserFailed, this, [](QString user, QString type) {
        Signal("PeerMessenger.ConnectionToUserFailed", {user, type});
    });
    connect(p, &PeerMessenger::UploadPlaceInLineRequested, this, [](QString user, QString file) {
        Signal("PeerMessenger.UploadPlaceInLineRequested", {user, file});
    });
    connect(p, &PeerMessenger::QueueDownloadRequested, this,
            [](QString user, std::string file, qlonglong size) {
                Signal("PeerMessenger.QueueDownloadRequested", {user, Bytes(file), Number(size)});
            });
    // The request is printed before it is answered, so anything the answer sets off comes later in
    // the output.
    connect(p, &PeerMessenger::UserInfoRequested, this, [this](QString user) {
        Signal("PeerMessenger.UserInfoRequested", {user});
        answerUserInfoRequest(user);
    });
    connect(p, &PeerMessenger::UserInfoReceived, this,
            [](QString user, QString description, bool hasPicture, char*, int pictureLength, int uploadSlots,
               int queued, bool freeSlot) {
                // The description is moved to the end, away from its place in the signal, because
                // it is free text with blanks; the numbers then stand together before it. Of the
                // picture only the length is printed, not its bytes.
                Signal("PeerMessenger.UserInfoReceived",
                       {user, Bool(hasPicture), Number(pictureLength), Number(uploadSlots), Number(queued),
                        Bool(freeSlot), description});
            });
    connect(p, &PeerMessenger::FilesInFolder, this, [](QString user, std::string folder, FileInfoSet& files) {
        // Printed before the signal line for the same reason as with UserShare: who has seen the
        // signal line has the content too.
        Emit("content PeerMessenger.FilesInFolder " + OneLine(user) + ' ' + FolderLine(folder, files));
        Signal("PeerMessenger.FilesInFolder",
               {user, Bytes(folder), Number(static_cast<long long>(files.size()))});
    });
}

void Harness::wireDNet() {
    // The manager wires itself to the server connection and the messenger; only its signal is
    // printed here.
    connect(mp_dnet, &DNetManager::DNetSearchRequest, this, [](QString user, uint ticket, QString text) {
        Signal("DNetManager.DNetSearchRequest", {user, QString::number(ticket), text});
    });
}

void Harness::answerUserInfoRequest(const QString& i_user) {
    // As the user list page does, from the settings and the upload queue.
    MemStream message;
    // Needs mp_transfers, which the constructor sets only after wirePeer() has connected the slot
    // that leads here. A request may therefore be handled only once the constructor is done.
    EncodeUserInfoReply(OwnUserInfo(mp_transfers, i_user), message);
    mp_peer->SendMessage(i_user, message);
}

// Null is ignored. The list holds QPointers, which turn null when a socket is deleted elsewhere,
// so the destructor does not delete it a second time.
void Harness::takeSocket(QTcpSocket* ip_socket) {
    if (!ip_socket)
        return;
    // Kept open until the harness ends; nothing reads it here.
    m_takenSockets.append(QPointer<QTcpSocket>(ip_socket));
}

// "load", "save" and the save after a changed download list all take the folder from here and so
// work on the same data. On Unix homePath() follows HOME, so a process started with its own HOME
// has its own data.
QString Harness::dataFolder() const {
    return QDir::homePath() + "/.BrindlexQt";
}

// Input is watched from the event loop and not read in a blocking loop, because sockets and timers
// are served by the same loop and would stand still. Call it once: a second call would put a
// second notifier on the same descriptor.
void Harness::start() {
    mp_input = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this);
    connect(mp_input, &QSocketNotifier::activated, this, &Harness::onStandardInput);
}

void Harness::onStandardInput() {
    char buffer[4096];
    // Reads at most one buffer per activation. If more is waiting, the notifier fires again, so no
    // loop is needed and a read does not block. Reading past stdio matters too: data held in a
    // stdio buffer would not wake the notifier.
    const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof(buffer));
    // Zero is the end of the input, a negative value a failed read. The notifier is switched off
    // because a descriptor at its end stays readable and would fire again and again until the loop
    // stops. A last piece without a line break is not run.
    if (got <= 0) {
        // The test closed our input: end as "quit" would.
        mp_input->setEnabled(false);
        QCoreApplication::quit();
        return;
    }
    // A read may end anywhere, so bytes are kept until their line break is there. "con" followed
    // by "nect\nsta" runs "connect" and keeps "sta". Decoding waits for the whole line, so a UTF-8
    // character split between two reads stays whole.
    m_pendingInput.append(buffer, static_cast<int>(got));
    int end;
    while ((end = m_pendingInput.indexOf('\n')) >= 0) {
        const QString line = QString::fromUtf8(m_pendingInput.left(end)).trimmed();
        // The line leaves the buffer before it is run. If a command should spin the event loop and
        // come back into this method, it would not find the same line again.
        m_pendingInput.remove(0, end + 1);
        if (!line.isEmpty())
            runCommand(line);
    }
}

// Prints one line per record and a closing line. The user and the area are escaped into single
// words so that the fields before the text can be split on blanks; the text may hold blanks and
// stands last. The values are filled in by one arg() call, so a '%' in one of them is not taken
// for a place marker.
void Harness::emitItemLog(const QString& i_user) {
    const Item user = d["user"]->hasItem(i_user);
    const QList<Item> records = user.items("item_log").sortNumericBy("log_order", true);
    const QString who = EscapedWord(i_user);
    for (const Item& record : records)
        Emit(QString("item-log %1 %2 %3 %4 %5")
                 .arg(who, record.hasItem("log_order").asString(),
                      EscapedWord(record.hasItem("log_area").asString()),
                      record.hasItem("log_level").asString(),
                      OneLine(record.hasItem("log_text").asString())));
    // Printed also when there are no records, with the count 0, so a reader knows the list is
    // complete and need not wait for more.
    Emit(QString("item-log-end %1 %2").arg(who).arg(records.size()));
}

void Harness::runCommand(const QString& i_line) {
    // For "pm alice hello there" the four parts are "pm", "alice", "hello there" and "alice hello
    // there"; a missing part is empty. Commands with one argument use rest, which lets it hold
    // blanks, and those with a name and a text use first and afterFirst. The line was trimmed, so
    // an argument cannot end in a blank.
    const QString command = i_line.section(' ', 0, 0);
    const QString first = i_line.section(' ', 1, 1);
    const QString afterFirst = i_line.section(' ', 2);
    const QString rest = i_line.section(' ', 1);
    Server* s = mp_server;

    if (command == "set" && !first.isEmpty()) {
        // The value may be empty, only the name must be there. The temporary UTF-8 array lives
        // until the call returns, so the pointer into it is valid for the call but not after it.
        SetGlobal(first.toUtf8().constData(), afterFirst);
    } else if (command == "unset" && !first.isEmpty()) {
        ClearGlobal(first.toUtf8().constData());
    } else if (command == "connect") {
        s->Connect();
    } else if (command == "disconnect") {
        s->Disconnect();
    } else if (command == "tick") {
        // The argument is the interval in seconds and picks the shared timer; only the four listed
        // values are known, others print an error. QTimer::timeout() is a private signal that code
        // outside QTimer cannot emit directly, which is why it is called by name below.
        TimerManager* timers = TimerManager::Obj();
        QTimer* timer = first == "30"     ? &timers->m_halfMinuteTimer
                        : first == "300"  ? &timers->m_fiveMinuteTimer
                        : first == "600"  ? &timers->m_tenMinuteTimer
                        : first == "3600" ? &timers->m_hourTimer
                                          : nullptr;
        if (!timer) {
            Emit("error tick " + first);
            return;
        }
        // The timer's own timeout(): every listener runs, in its connection order, as at a real tick.
        QMetaObject::invokeMethod(timer, "timeout");
    } else if (command == "load") {
        // A failed load is reported and the harness goes on: the shares are still set up below,
        // and further commands are taken.
        try {
            dataSaver->load(dataFolder());
        } catch (const DataLoadFailure&) {
            Emit("error load");
        }
        // After the load, as the composition root does: the background scan of every share.
        if (!m_sharesInitialized) {
            // The flag makes a second "load" read the data again without a second init() of the
            // shared folders.
            m_sharesInitialized = true;
            mp_sharedFolders->init();
        }
    } else if (command == "save") {
        dataSaver->save(dataFolder());
    } else if (command == "dump" && !rest.isEmpty()) {
        // The whole rest of the line is the argument, so it may hold blanks. The answer is "result
        // dump true" or "result dump false".
        Emit(QString("result dump %1").arg(Bool(dataSaver->saveAll(rest))));
    } else if (command == "quit") {
        QCoreApplication::quit();
    } else if (command == "item-log" && !rest.isEmpty()) {
        emitItemLog(rest);
    } else if (command == "echo") {
        Emit("echo " + rest);
    } else if (command == "search") {
        Emit(QString("result search %1").arg(s->FileSearch(rest, QString())));
    } else if (command == "pm" && !first.isEmpty()) {
        Emit(QString("result pm %1").arg(Bool(s->SendPrivateChat(first, afterFirst))));
    } else if (command == "join" && !rest.isEmpty()) {
        s->EnterRoom(rest, false);
    } else if (command == "leave" && !rest.isEmpty()) {
        s->LeaveRoom(rest);
    } else if (command == "say" && !first.isEmpty()) {
        s->SendRoomChat(first, afterFirst);
    } else if (command == "ticker" && !first.isEmpty()) {
        s->SetRoomTicker(first, afterFirst);
    } else if (command == "track" && !rest.isEmpty()) {
        s->TrackUser(rest);
    } else if (command == "adduser" && !rest.isEmpty()) {
        s->AddUser(rest);
    } else if (command == "address" && !rest.isEmpty()) {
        s->GetUserAddress(rest);
    } else if (command == "roomlist") {
        s->GetRoomList();
    } else if (command == "privileges") {
        s->GetOwnPrivilegesStatus();
    } else if (command == "password" && !rest.isEmpty()) {
        s->ChangePassword(rest);
    } else if (command == "autojoin" && !rest.isEmpty()) {
        // What the rooms page does when the user marks a room to join at start.
        d["room"]->item(rest).newItem("room_autojoin");
    } else if ((command == "away" || command == "auto-away") && (rest == "yes" || rest == "no")) {
        // Both commands take only "yes" or "no"; another word fails the condition above and falls
        // through to the branches below.
        if (command == "away")
            mp_away->SetAway(rest == "yes");
        else
            mp_away->SetAutoAwayOnIdle(rest == "yes");
    } else if (command == "state") {
        Emit(QString("result state %1").arg(s->state()));
    } else if (runShareCommand(command, rest)) {
    } else if (runDownloadCommand(command, rest)) {
    } else if (runUploadCommand(command, rest)) {
    } else if (runDemoCommand(command, rest)) {
    } else if (isMessageCommand(command)) {
        // The names are tested before the arguments, so a known message command with bad arguments
        // answers with its whole line as an error and not as an unknown command. The helpers above
        // work the other way: they are asked in turn, do their work inside the condition, and the
        // first that returns true ends the chain.
        if (!runMessageCommand(command, first, afterFirst))
            Emit("error " + i_line);
    } else if (command == "dnet-state") {
        // What the distributed-network manager holds.
        Emit(QStringList(
                 {"result dnet-state", Count("dnet_parent_candidate"), Count("dnet_child"),
                  QString("parent=%1")
                      .arg(d["dnet_global"]
                               ->hasItem(Value("dnet_parent_user"))
                               .hasItem("dnet_value")
                               .asString()),
                  QString("level=%1")
                      .arg(d["dnet_global"]->hasItem(Value("dnet_level")).hasItem("dnet_value").asString())})
                 .join(' '));
    } else if (command.startsWith("peer-")) {
        if (!runPeerCommand(command, first, afterFirst))
            Emit("error " + i_line);
    } else {
        // A known command without its needed argument also ends here when no helper takes it:
        // "join" alone prints "error unknown command join".
        Emit("error unknown command " + command);
    }
}

bool Harness::runPeerCommand(const QString& i_command, const QString& i_first, const QString& i_afterFirst) {
    PeerMessenger* p = mp_peer;
    // The third word picks the kind of connection, and each kind has its own call on the
    // messenger. Another word, or none, returns false, and runCommand() prints the error.
    if (i_command == "peer-connect" && !i_first.isEmpty()) {
        if (i_afterFirst == "P")
            p->ConnectToUser(i_first, "P");
        else if (i_afterFirst == "F")
            p->RequestFileConnectionToUser(i_first);
        else if (i_afterFirst == "D")
            p->RequestDNetConnection(i_first);
        else
            return false;
    } else if (i_command == "peer-send" && !i_first.isEmpty()) {
        // The whole message, its 4-byte code first, as hexadecimal digits.
        static const QRegularExpression hex("^([0-9a-fA-F]{2}){4,}$");
        // The pattern asks for whole bytes and at least four of them, so the code is complete:
        // "01000000" passes, and the seven digits "0100000" do not. The test must come before
        // fromHex(), which skips characters that are not digits instead of failing.
        if (!hex.match(i_afterFirst).hasMatch())
            return false;
        const QByteArray bytes = QByteArray::fromHex(i_afterFirst.toLatin1());
        MemStream message;
        message.WriteBuffer(bytes.constData(), static_cast<unsigned long>(bytes.size()));
        p->SendMessage(i_first, message);
    } else if (i_command == "peer-drop" && !i_first.isEmpty()) {
        // Closes every messaging connection to the user, so that the next message is a first contact.
        std::vector<QTcpSocket*> sockets;
        // The pointers are collected first, because closing a socket can run slots that take items
        // out of the store, and that must not happen while the loop walks over them.
        for (Item socket : d["user"]->hasItem(i_first).items("peer_socket"))
            sockets.push_back(socket.asPtr<QTcpSocket>());
        // Closing one socket may have removed another from the store, so each is looked up again
        // before it is touched. The lookup uses only the pointer's value; close() is called only
        // for a socket the store still holds.
        for (QTcpSocket* socket : sockets)
            if (d["peer_socket"]->hasItem(Value(socket)).isNotNull())
                socket->close();
        // The number is that of the sockets found at the start, including any that had gone before
        // their turn to be closed.
        Emit(QString("result peer-drop %1 %2").arg(i_first).arg(sockets.size()));
    } else if (i_command == "peer-ports") {
        Emit(QString("result peer-ports %1 %2").arg(p->ListeningPort()).arg(p->ObfuscatedListeningPort()));
    } else if (i_command == "peer-address" && !i_first.isEmpty()) {
        const Item user = d["user"]->hasItem(i_first);
        Emit(QString("result peer-address %1 %2 %3 %4")
                 .arg(i_first, user.hasItem("user_address").asString(), user.hasItem("user_port").asString(),
                      user.hasItem("user_obfuscated_port").asString()));
    } else if (i_command == "peer-state") {
        // What the messenger holds: a run that has settled keeps no attempt and no stray socket.
        Emit(QStringList({"result peer-state", Count("uninitialized_socket"), Count("peer_socket"),
                          Count("connect_to_peer_request"), Count("connect_to_peer_request_socket"),
                          Count("indirect_connect_to_peer_request"), Count("peer_connection_request"),
                          Count("peer_connection_request_socket"), Count("unsent_message"),
                          QString("buffers=%1").arg(p->SocketBufferCount())})
                 .join(' '));
    } else {
        return false;
    }
    return true;
}

// The set must name the same commands as the branches of runMessageCommand(). A branch added there
// alone is not reached, and a name added here alone answers with an error.
bool Harness::isMessageCommand(const QString& i_command) {
    static const QSet<QString> commands = {
        "browse",        "folder",         "userinfo",    "upload",        "accept-transfer",
        "deny-transfer", "queue-download", "deny-upload", "place-in-line", "queue-upload"};
    return commands.contains(i_command);
}

// Arguments: the user, then numbers, then one text that may hold blanks (files and reasons).
bool Harness::runMessageCommand(const QString& i_command, const QString& i_first,
                                const QString& i_afterFirst) {
    // For "upload bob 1000 a dir/b.txt" the user is "bob", the number 1000 and the text after it
    // "a dir/b.txt". A command that does not fit its branch's conditions returns false before
    // anything is sent.
    PeerMessenger* p = mp_peer;
    const QString& user = i_first;
    if (user.isEmpty())
        return false;
    // The word after the user (mostly a number), and the text after that word.
    const QString second = i_afterFirst.section(' ', 0, 0);
    // Only the text after the second word may hold blanks. In "deny-upload" the second word is the
    // file, so a file name with blanks cannot be given there.
    const QString afterSecond = i_afterFirst.section(' ', 1);
    bool numberOk = false;
    // A missing or non-numeric word leaves numberOk false and the number 0. That is no error yet:
    // only the branches that need a number test the flag, so "folder" and "queue-download" work
    // with any text.
    const qlonglong number = second.toLongLong(&numberOk);

    if (i_command == "browse") {
        p->GetUserSharedFiles(user);
    } else if (i_command == "userinfo") {
        p->GetUserInfo(user);
    } else if (i_command == "folder" && !i_afterFirst.isEmpty()) {
        Emit(QString("result folder %1").arg(p->GetSharedFilesInFolder(user, i_afterFirst)));
    } else if (i_command == "upload" && numberOk && !afterSecond.isEmpty()) {
        Emit(QString("result upload %1").arg(p->RequestUpload(user, afterSecond, number)));
    } else if (i_command == "accept-transfer" && numberOk && number >= 0 && number <= 0xffffffffLL) {
        // "accept-transfer <user> <request> [size]"
        bool sizeOk = false;
        // The size may be left out, but what stands there must be a number. "accept-transfer bob
        // 7" passes no size (false and 0), "accept-transfer bob 7 500" passes true and 500, and
        // "accept-transfer bob 7 x" is refused.
        const qlonglong size = afterSecond.toLongLong(&sizeOk);
        if (!afterSecond.isEmpty() && !sizeOk)
            return false;
        // The branch lets only 0 to 4294967295 through, because the cast would wrap a larger
        // number silently: 4294967296 would become request 0.
        p->AcceptTransferRequest(user, static_cast<unsigned int>(number), sizeOk, sizeOk ? size : 0);
    } else if (i_command == "deny-transfer" && numberOk && number >= 0 && number <= 0xffffffffLL) {
        // The same range holds as for accepting. The reason may be empty.
        p->DenyTransferRequest(user, static_cast<unsigned int>(number), afterSecond);
    } else if (i_command == "queue-download" && !i_afterFirst.isEmpty()) {
        // Takes the whole text after the user, so a file name that begins with a number and a
        // blank is kept whole. toStdString() gives UTF-8 bytes.
        p->QueueDownload(user, i_afterFirst.toStdString());
    } else if (i_command == "deny-upload" && !second.isEmpty()) {
        // "deny-upload <user> <file> <reason>"
        p->DenyUpload(user, second, afterSecond);
    } else if (i_command == "place-in-line" && numberOk && !afterSecond.isEmpty()) {
        p->SendUploadPlaceInLine(user, afterSecond, static_cast<int>(number));
    } else if (i_command == "queue-upload" && numberOk && !afterSecond.isEmpty()) {
        // The number comes before the file on the line but after it in the call, so that the file
        // name can be the last text and hold blanks.
        p->QueueUpload(user, afterSecond, number);
    } else {
        return false;
    }
    return true;
}
