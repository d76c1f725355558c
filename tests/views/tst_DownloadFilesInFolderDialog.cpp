// The folder download dialog against the real messenger and transfer engine: the search's rows at
// once, the peer's answer added to them, the selection buttons, what "Download Selected" queues and
// where, and hostile answers from a test peer that never become rows or paths outside the download
// folder. The first case asks a harness process over 127.0.0.1 for a real shared folder.
#include "peer/PeerMessageFixture.h"
#include "peer/PeerMessenger.h"
#include "store/Data.h"
#include "store/TextHelpers.h"
#include "store/Type.h"
#include "store/TypeDeclarations.h"
#include "support/HarnessPair.h"
#include "support/HarnessProcess.h"
#include "support/TemporaryHome.h"
#include "transfers/DownloadPaths.h"
#include "transfers/TransferQueueManager.h"
#include "transfers/UploadFixture.h"
#include "views/transfers/DownloadFilesInFolderDialog.h"
#include "views/transfers/PlainFolderEntryName.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTreeWidget>
#include <QtEndian>

#include <memory>
#include <string>
#include <vector>

using PeerMessageFixture::File;
using PeerMessageFixture::Zlib;

namespace {

const QString kSearch = "blue live";

// The dialog's rows as the user sees them: "name" for a normal row, "*name" for a bold one, and a
// trailing "+" when its box is checked.
QStringList Rows(DownloadFilesInFolderDialog* ip_dialog) {
    QTreeWidget* list = ip_dialog->findChild<QTreeWidget*>("fileList");
    QStringList rows;
    for (int n = 0; n < list->topLevelItemCount(); ++n) {
        QTreeWidgetItem* row = list->topLevelItem(n);
        // The box is painted from the row's check state; no row carries a widget.
        if (list->itemWidget(row, 0))
            rows << "widget";
        rows << QString(row->font(1).bold() ? "*" : "") + row->text(1) +
                    (row->checkState(0) == Qt::Checked ? "+" : "");
    }
    return rows;
}

QString Status(DownloadFilesInFolderDialog* ip_dialog) {
    return ip_dialog->findChild<QLineEdit*>("requestStatusEdit")->text();
}

void Click(DownloadFilesInFolderDialog* ip_dialog, const char* i_button) {
    ip_dialog->findChild<QPushButton*>(i_button)->click();
}

// The user's own toggle: the row made current and Space pressed in the list.
void ToggleByKey(DownloadFilesInFolderDialog* ip_dialog, const QString& i_name) {
    QTreeWidget* list = ip_dialog->findChild<QTreeWidget*>("fileList");
    const QList<QTreeWidgetItem*> rows = list->findItems(i_name, Qt::MatchExactly, 1);
    QCOMPARE(rows.size(), 1);
    list->setCurrentItem(rows.first(), 0);
    QTest::keyClick(list, Qt::Key_Space);
}

// A search result of the user's batch: what the search found in that folder.
void AddSearchResult(const QString& i_user, const std::string& i_folder, const std::string& i_name,
                     qint64 i_size) {
    Item batch = d["search_results"]->newItem();
    batch += d["user"]->item(Value(i_user));
    Item result = d["search_result"]->newItem();
    batch += result;
    result += d["search_result_file_name"]->item(Value(i_name));
    result += d["search_result_file_folder"]->item(Value(i_folder));
    result += d["file_size"]->item(Value(static_cast<long long>(i_size)));
}

// Whether the cleaned absolute path lies below the folder.
bool Inside(const QString& i_path, const QString& i_folder) {
    const QString path = QDir::cleanPath(QDir(i_path).absolutePath());
    return path.startsWith(QDir::cleanPath(i_folder) + '/');
}

// The download entries of the user.
ItemSet EntriesOf(const QString& i_user) {
    return d["user"]->hasItem(Value(i_user)).items("download_entry");
}

QString StatusOf(const Item& i_entry) {
    return i_entry.hasItem("download_entry_status").asString();
}

// Code 37 from the peer: the request number, the folder, then one folder of files.
QByteArray FolderAnswer(quint32 i_req, const QByteArray& i_folder, const QList<QByteArray>& i_names) {
    WireBytes files;
    files.u32(static_cast<quint32>(i_names.size()));
    qint64 size = 100;
    for (const QByteArray& name : i_names)
        files.append(File(name, ++size));
    return TestPeer::Message(37,
                             Zlib(WireBytes().u32(i_req).str(i_folder).u32(1).str(i_folder).append(files)));
}

// The request number of the newest folder request (code 36) the peer received.
bool LastFolderRequest(const TestPeer& i_peer, quint32& o_req, QByteArray& o_folder) {
    for (int n = i_peer.bodies().size() - 1; n >= 0; --n) {
        const QByteArray body = i_peer.bodies().at(n);
        if (body.size() < 12 || qFromLittleEndian<quint32>(body.constData()) != 36)
            continue;
        o_req = qFromLittleEndian<quint32>(body.constData() + 4);
        const quint32 length = qFromLittleEndian<quint32>(body.constData() + 8);
        o_folder = body.mid(12, static_cast<int>(length));
        return true;
    }
    return false;
}

// As the search page opens it: engine and messenger handed in, and the search text related to the
// entries by the search side's declaration.
DownloadFilesInFolderDialog* OpenDialog(const QString& i_user, const std::string& i_folder,
                                        const QString& i_search, QWidget* ip_parent) {
    if (d.hasType("search_request_text") && d.hasType("download_entry"))
        DeclareRelation("download_entry", "search_request_text", Many, One);
    return new DownloadFilesInFolderDialog(i_user, i_folder, i_search, transferQueueManager, peerMessenger,
                                           ip_parent);
}

} // namespace

class TestDownloadFilesInFolderDialog : public QObject {
    Q_OBJECT
private slots:
    void init() { m_client.reset(new UploadFixture::Client); }
    void cleanup() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_client.reset();
    }

    // A harness shares ten files; the search found two of them. The dialog shows the two in bold,
    // then all ten by name once the harness answers, and queues the checked ones paused into the
    // typed subfolder, each joined to the search's text.
    void folderFromHarness_data() {
        QTest::addColumn<bool>("relaying");
        QTest::newRow("direct only") << false;
        QTest::newRow("relaying") << true;
    }
    void folderFromHarness() {
        QFETCH(bool, relaying);
        m_client->env.testServer.setBrokering(true);
        m_client->env.testServer.setRelayConnectionRequests(relaying);
        QVERIFY(m_client->setUp());
        TemporaryHome home;
        QVERIFY(home.isValid());
        HarnessProcess usera(BRINDLEX_HARNESS_PATH);
        const quint16 port = FreePortPair();
        QVERIFY(port != 0);
        const QString failure = HarnessPair::LogIn(
            usera, home.path(), "usera", {port, static_cast<quint16>(port + 1)}, m_client->env.testServer);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        const QStringList names = {"a01.mp3", "b02.mp3", "c03.mp3", "d04.mp3", "e05.mp3",
                                   "f06.mp3", "g07.mp3", "h08.mp3", "i09.mp3", "j10.mp3"};
        int from = usera.lines().size();
        for (const QString& name : names)
            usera.command("share Album/Studio " + name + " 1000");
        QVERIFY(usera.sync("shared"));
        const QStringList shared = usera.lines().mid(from).filter(QRegularExpression("^result share "));
        QCOMPARE(shared.size(), names.size());
        const std::string folder = shared.last().section(' ', 2).toStdString();
        QVERIFY2(QString::fromStdString(folder).endsWith("\\Album\\Studio"), folder.c_str());
        AddSearchResult("usera", folder, "g07.mp3", 1000);
        AddSearchResult("usera", folder, "c03.mp3", 1000);

        QPointer<DownloadFilesInFolderDialog> dialog = OpenDialog("usera", folder, kSearch, nullptr);
        dialog->show();
        QCOMPARE(dialog->windowTitle(), QString("Studio [usera]"));
        QCOMPARE(Status(dialog), QString("Requesting list of files in folder..."));
        QCOMPARE(Rows(dialog), QStringList({"*c03.mp3+", "*g07.mp3+"}));
        // Before the answer every row is one the search found.
        Click(dialog, "selectNoneButton");
        Click(dialog, "selectVisibleButton");
        QCOMPARE(Rows(dialog), QStringList({"*c03.mp3+", "*g07.mp3+"}));

        QTRY_VERIFY2_WITH_TIMEOUT(Status(dialog) == "All files shown.",
                                  qPrintable(usera.lines().mid(from).filter("Peer").join('\n')),
                                  kResultTimeoutMs);
        QStringList all;
        for (const QString& name : names)
            all << (name == "c03.mp3" || name == "g07.mp3" ? "*" : "") + name + "+";
        QCOMPARE(Rows(dialog), all);
        Click(dialog, "selectVisibleButton");
        QStringList visible;
        for (const QString& name : names)
            visible << (name == "c03.mp3" || name == "g07.mp3" ? "*" + name + "+" : name);
        QCOMPARE(Rows(dialog), visible);
        Click(dialog, "selectNoneButton");
        QVERIFY(!Rows(dialog).join(' ').contains('+'));
        Click(dialog, "selectAllButton");
        QCOMPARE(Rows(dialog), all);

        ToggleByKey(dialog, "e05.mp3");
        QVERIFY(Rows(dialog).contains("e05.mp3"));
        dialog->findChild<QLineEdit*>("subfolderEdit")->setText("Live");
        dialog->findChild<QCheckBox*>("queuePausedCheckBox")->setChecked(true);
        Click(dialog, "downloadSelectedButton");
        QTRY_VERIFY(dialog.isNull());

        const ItemSet entries = EntriesOf("usera");
        QStringList queued;
        const QString live = m_client->downloads.path() + "/complete/Live/";
        for (const Item& entry : entries) {
            const QString name = entry.hasItem("file_name").asString();
            queued << name;
            QCOMPARE(StatusOf(entry), QString("paused"));
            QCOMPARE(entry.hasItem("remote_folder").asStdString(), folder);
            QCOMPARE(entry.hasItem("file_size").asInt64(), qint64(1000));
            QCOMPARE(m_client->manager->getDownloadTargetPath(entry, true), live + name);
            QCOMPARE(entry.hasItem("search_request_text").asString(), kSearch);
        }
        queued.sort();
        QStringList expected = names;
        expected.removeOne("e05.mp3");
        QCOMPARE(queued, expected);
        // One text for the whole set, so the menu can offer the search again for any of them.
        QCOMPARE(d["search_request_text"]->hasItem(Value(kSearch)).items("download_entry"), entries);

        QVERIFY2(usera.linesStartingWith("error").isEmpty(),
                 qPrintable(usera.linesStartingWith("error").join('\n')));
        QVERIFY2(usera.finish(), qPrintable(usera.standardError()));
    }

    // Names a peer may send that are not one plain name inside the folder never become rows; one
    // log line says how many of an answer were left out. Beside them a plain name always shows.
    // The wire's text ends at a NUL, so "x" NUL "y" arrives as the plain name "x"; "y" never shows.
    void hostileAnswer_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("shownAs");
        QTest::newRow("parent") << QByteArray("..") << "";
        QTest::newRow("current") << QByteArray(".") << "";
        QTest::newRow("empty") << QByteArray("") << "";
        QTest::newRow("slash inside") << QByteArray("a/b") << "";
        QTest::newRow("backslash inside") << QByteArray("a\\b") << "";
        QTest::newRow("absolute") << QByteArray("/abs/name") << "";
        QTest::newRow("drive path") << QByteArray("C:\\x") << "";
        QTest::newRow("parent after NUL") << QByteArray("..\0y", 4) << "";
        QTest::newRow("NUL inside") << QByteArray("x\0y", 3) << "x";
        QTest::newRow("plain") << QByteArray("song.mp3") << "song.mp3";
    }

    void hostileAnswer() {
        QFETCH(QByteArray, name);
        QFETCH(QString, shownAs);
        QVERIFY(m_client->setUp());
        const std::string folder = "@@abcde\\Music\\Blue";
        QPointer<DownloadFilesInFolderDialog> dialog = OpenDialog("alice", folder, kSearch, nullptr);
        quint32 req = 0;
        QByteArray asked;
        QTRY_VERIFY(LastFolderRequest(m_client->alice, req, asked));
        QCOMPARE(asked, QByteArray::fromStdString(folder));

        m_client->alice.sendFrame(FolderAnswer(req, asked, {name, "zz.txt"}));
        QTRY_COMPARE_WITH_TIMEOUT(Status(dialog), QString("All files shown."), kResultTimeoutMs);
        const bool shown = !shownAs.isEmpty();
        QCOMPARE(Rows(dialog), shown ? QStringList({shownAs + "+", "zz.txt+"}) : QStringList({"zz.txt+"}));
        const QStringList lines = m_client->log.texts("Transfer Queue").filter("Left out");
        QCOMPARE(lines, shown
                            ? QStringList()
                            : QStringList({"Left out 1 files of folder @@abcde\\Music\\Blue from user alice "
                                           "whose names are not plain file names"}));

        dialog->findChild<QCheckBox*>("queuePausedCheckBox")->setChecked(true);
        Click(dialog, "downloadSelectedButton");
        const ItemSet entries = EntriesOf("alice");
        QCOMPARE(static_cast<int>(entries.size()), shown ? 2 : 1);
        for (const Item& entry : entries)
            for (bool complete : {true, false}) {
                const QString path = m_client->manager->getDownloadTargetPath(entry, complete);
                QVERIFY2(Inside(path, m_client->downloads.path()), qPrintable(path));
            }
    }

    // The subfolder is the typed one only when it is one plain name; otherwise, and when it is
    // left at the folder's own name or cleared, the engine's own subfolder for the remote folder.
    void subfolder_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("subfolder");
        QTest::newRow("typed") << "Music\\Blue"
                               << "Live"
                               << "Live";
        QTest::newRow("blanks around") << "Music\\Blue"
                                       << "  Live \t"
                                       << "Live";
        QTest::newRow("own name") << "Music\\Blue"
                                  << "Blue"
                                  << "Blue";
        QTest::newRow("cleared") << "Music\\Blue"
                                 << ""
                                 << "Blue";
        QTest::newRow("only blanks") << "Music\\Blue"
                                     << "   "
                                     << "Blue";
        QTest::newRow("climbing") << "Music\\Blue"
                                  << "../x"
                                  << "Blue";
        QTest::newRow("absolute") << "Music\\Blue"
                                  << "/x"
                                  << "Blue";
        QTest::newRow("inner climb") << "Music\\Blue"
                                     << "a/../b"
                                     << "Blue";
        QTest::newRow("backslash") << "Music\\Blue"
                                   << "a\\b"
                                   << "Blue";
        QTest::newRow("parent alone") << "Music\\Blue"
                                      << ".."
                                      << "Blue";
        // A parent step becomes a plain name that no real folder name shares.
        QTest::newRow("folder ends in parent") << "Music\\.."
                                               << "" << SafeLocalName("..");
        QTest::newRow("folder ends in parent, shown name kept") << "Music\\.."
                                                                << "<own>" << SafeLocalName("..");
        QTest::newRow("folder is parent") << ".."
                                          << "<own>" << SafeLocalName("..");
    }

    void subfolder() {
        QFETCH(QString, folder);
        QFETCH(QString, typed);
        QFETCH(QString, subfolder);
        QVERIFY(m_client->setUp());
        AddSearchResult("bob", folder.toStdString(), "one.mp3", 5000);
        QPointer<DownloadFilesInFolderDialog> dialog =
            OpenDialog("bob", folder.toStdString(), kSearch, nullptr);
        QLineEdit* edit = dialog->findChild<QLineEdit*>("subfolderEdit");
        QCOMPARE(edit->text(), QString::fromStdString(GetFileName(folder.toStdString())));
        if (typed != "<own>")
            edit->setText(typed);
        dialog->findChild<QCheckBox*>("queuePausedCheckBox")->setChecked(true);
        Click(dialog, "downloadSelectedButton");
        const ItemSet entries = EntriesOf("bob");
        QCOMPARE(static_cast<int>(entries.size()), 1);
        const QString path = m_client->manager->getDownloadTargetPath(entries.item(), true);
        QCOMPARE(path, m_client->downloads.path() + "/complete/" + subfolder + "/one.mp3");
        QVERIFY(Inside(path, m_client->downloads.path()));
    }

    // Answers for another user or a folder that differs in any byte are passed over; a second
    // matching answer adds only new names. A search result that is no plain name is left out.
    void otherAnswersIgnored() {
        QVERIFY(m_client->setUp());
        AddSearchResult("bob", "Music\\Blue", "one.mp3", 5000);
        // Search results are peer names too.
        AddSearchResult("bob", "Music\\Blue", "../evil.mp3", 5000);
        QPointer<DownloadFilesInFolderDialog> dialog = OpenDialog("bob", "Music\\Blue", kSearch, nullptr);
        FileInfoSet files;
        FileInfo file;
        file.name = "two.mp3";
        file.size = 7;
        files.insert(file);
        file.name = "one.mp3";
        files.insert(file);
        for (const auto& other : std::vector<std::pair<QString, std::string>>{{"carol", "Music\\Blue"},
                                                                              {"bob", "music\\blue"},
                                                                              {"bob", "Music\\Blue\\"},
                                                                              {"Bob", "Music\\Blue"}})
            emit m_client->env.messenger->FilesInFolder(other.first, other.second, files);
        QCOMPARE(Status(dialog), QString("Requesting list of files in folder..."));
        QCOMPARE(Rows(dialog), QStringList({"*one.mp3+"}));
        QCOMPARE(
            m_client->log.texts("Transfer Queue").filter("Left out"),
            QStringList({"Left out 1 search results from user bob whose names are not plain file names"}));
        emit m_client->env.messenger->FilesInFolder("bob", "Music\\Blue", files);
        QCOMPARE(Status(dialog), QString("All files shown."));
        QCOMPARE(Rows(dialog), QStringList({"*one.mp3+", "two.mp3+"}));
        file.name = "three.mp3";
        files.insert(file);
        emit m_client->env.messenger->FilesInFolder("bob", "Music\\Blue", files);
        QCOMPARE(Rows(dialog), QStringList({"*one.mp3+", "three.mp3+", "two.mp3+"}));
        delete dialog;
    }

    // Nothing checked, or "Cancel": nothing is queued and the dialog goes.
    void nothingQueued_data() {
        QTest::addColumn<QByteArray>("button");
        QTest::newRow("none checked") << QByteArray("downloadSelectedButton");
        QTest::newRow("cancel") << QByteArray("cancelButton");
    }

    void nothingQueued() {
        QFETCH(QByteArray, button);
        QVERIFY(m_client->setUp());
        AddSearchResult("bob", "Music\\Blue", "one.mp3", 5000);
        QPointer<DownloadFilesInFolderDialog> dialog = OpenDialog("bob", "Music\\Blue", kSearch, nullptr);
        dialog->show();
        if (button == "downloadSelectedButton")
            Click(dialog, "selectNoneButton");
        else
            QCOMPARE(Rows(dialog), QStringList({"*one.mp3+"}));
        Click(dialog, button.constData());
        QTRY_VERIFY(dialog.isNull());
        QVERIFY(EntriesOf("bob").empty());
        QVERIFY(d["search_request_text"]->hasItem(Value(kSearch)).isNull());
    }

    void plainFolderEntryName_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<bool>("plain");
        QTest::newRow("plain") << QByteArray("song.mp3") << true;
        QTest::newRow("dots inside") << QByteArray("a..b") << true;
        QTest::newRow("three dots") << QByteArray("...") << true;
        QTest::newRow("blank") << QByteArray(" ") << true;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("current") << QByteArray(".") << false;
        QTest::newRow("parent") << QByteArray("..") << false;
        QTest::newRow("slash at end") << QByteArray("a/") << false;
        QTest::newRow("backslash first") << QByteArray("\\a") << false;
        QTest::newRow("NUL at end") << QByteArray("a\0", 2) << false;
    }

    void plainFolderEntryName() {
        QFETCH(QByteArray, name);
        QFETCH(bool, plain);
        QCOMPARE(IsPlainFolderEntryName(name.toStdString()), plain);
    }

private:
    std::unique_ptr<UploadFixture::Client> m_client;
};

QTEST_MAIN(TestDownloadFilesInFolderDialog)
#include "tst_DownloadFilesInFolderDialog.moc"
