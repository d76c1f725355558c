// The per-user menu's entries that reach the shares page and the transfer engine, and user
// information both ways, with a harness process as the other user and the real engines here.
#include "peer/PeerMessageCodes.h"
#include "peer/PeerMessenger.h"
#include "store/Data.h"
#include "store/GlobalSettings.h"
#include "store/ItemSet.h"
#include "support/FileBytes.h"
#include "support/HarnessPair.h"
#include "support/HarnessProcess.h"
#include "support/MenuText.h"
#include "support/TemporaryHome.h"
#include "support/TransfersClient.h"
#include "views/shares/ShareForm.h"
#include "views/shares/UploadForm.h"
#include "views/users/UserInfoForm.h"
#include "views/users/UserListForm.h"
#include "views/users/UserMenuOptions.h"
#include "widgets/TabWidget.h"

#include <QBuffer>
#include <QImage>
#include <QMenu>
#include <QTabWidget>
#include <QTextBrowser>
#include <QtTest>

#include <memory>

namespace {

// Four names, because the queue test needs one file for the single slot and three to wait behind
// it. Requests are made in this order, so a.dat comes first.
const char kFiles[][8] = {"a.dat", "b.dat", "c.dat", "d.dat"};
// The trailing space ends the user name, so a longer name beginning with "me" does not match.
const QString kDenied = "signal PeerMessenger.UploadDenied me ";

// Builds a fresh menu for the user and triggers the entry while the menu and its options are still
// alive, since both go at the end of the call. A missing entry fails the test with the menu's
// text, but QVERIFY2 returns only from this helper, so the caller runs on.
void Choose(const QString& i_user, const QString& i_entry) {
    QMenu menu;
    UserMenuOptions options(&menu, i_user, nullptr);
    QAction* action = MenuActionNamed(&menu, i_entry);
    QVERIFY2(action, qPrintable(DescribeMenu(&menu)));
    action->trigger();
}

// Reads the picture from the document's resources rather than from the screen, so the size is that
// of the stored image. Without a picture the result is an invalid QSize, which equals no real
// size.
QSize ShownPicture(UserInfoForm* ip_form) {
    const QImage picture = ip_form->userInfoText()
                               ->document()
                               ->resource(QTextDocument::ImageResource, QUrl("UserImage"))
                               .value<QImage>();
    return picture.isNull() ? QSize() : picture.size();
}

} // namespace

// Qt Test runs the slots in the order declared here, and the order matters:
// queueFiguresFromTheEngine leaves bob's four uploads and two slots behind, and
// unshareDeniesQueuedAndNew starts from them.
class TestUserMenuShares : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void shareTabs_data();
    void shareTabs();
    void queueFiguresFromTheEngine();
    void unshareDeniesQueuedAndNew();
    void harnessPicture();

private:
    // The figures of the first user information from us that bob shows after line i_from.
    QString figures(int i_from) {
        const QString prefix = "signal PeerMessenger.UserInfoReceived me ";
        // Callers take i_from before they send the command, so an earlier reply with old figures
        // is never read as the new one.
        if (!QTest::qWaitFor([&] { return !mp_bob->lines().mid(i_from).filter(prefix).isEmpty(); },
                             kResultTimeoutMs))
            return "no reply";
        // For example, "signal PeerMessenger.UserInfoReceived me false 0 1 3 false" gives "false 0
        // 1 3 false".
        return mp_bob->lines().mid(i_from).filter(prefix).first().mid(prefix.size()).trimmed();
    }
    // The path under which our share offers the file, as a peer names it.
    QString coded(const char* i_file) const {
        // The lookup goes by the full local path and needs the folder already scanned, which
        // initTestCase waits for.
        const Item file = sharedFoldersManager->getSharedFileItem(m_client.home() + "/mine/" + i_file);
        return sharedFoldersManager->getSharedFileCodedPath(file).replace('/', '\\');
    }

    // Members are destroyed in reverse order, so bob's process object goes before the home folder
    // it was given, and the list form before the client whose services it uses.
    TestServer m_server;
    TransfersClient m_client;
    TemporaryHome m_bobHome;
    std::unique_ptr<HarnessProcess> mp_bob;
    std::unique_ptr<UserListForm> mp_list;
};

void TestUserMenuShares::initTestCase() {
    m_server.setBrokering(true);
    m_server.setReply(1, 1, TestServer::LoginAccepted());
    QVERIFY(m_server.listen());
    // The list form is made in this callback and takes the engines' pointers from it. It must
    // exist before mp_list.get() is read for the menu services below.
    const QString started = m_client.start(&m_server, [this] {
        DeclareUserNoteType();
        mp_list.reset(new UserListForm);
        UserListServices services;
        services.server = gp_server;
        services.saver = dataSaver;
        services.events = m_client.eventBar();
        services.messenger = peerMessenger;
        services.uploads = m_client.manager();
        mp_list->init(services);
    });
    QVERIFY2(started.isEmpty(), qPrintable(started));
    QCOMPARE(m_client.logIn(m_server), QString());
    UserMenuServices services;
    services.server = gp_server;
    services.shares = m_client.shares();
    services.userList = mp_list.get();
    services.transfers = m_client.manager();
    UserMenuOptions::setServices(services);

    // The files are written before the folder is shared, so the scan finds them. Their 100000
    // bytes match the size that bob names in his download commands.
    for (const char* name : kFiles)
        QVERIFY(FileBytes::WriteAt(m_client.home() + "/mine/" + name, 0, FileBytes::PatternBytes(0, 100000),
                                   100000));
    sharedFoldersManager->init();
    Item share = sharedFoldersManager->addSharedFolder(m_client.home() + "/mine");
    QVERIFY(share.isNotNull());
    share += d["shared_public"]->globalItem();
    // Files appear in the share some time after the folder is added, and coded() needs their
    // items, so each one is awaited.
    for (const char* name : kFiles)
        QTRY_VERIFY_WITH_TIMEOUT(
            sharedFoldersManager->getSharedFileItem(m_client.home() + "/mine/" + name).isNotNull(),
            kResultTimeoutMs);

    mp_bob.reset(new HarnessProcess(BRINDLEX_HARNESS_PATH));
    // Bob gets this port and the next one; zero means that no pair was found.
    const quint16 port = FreePortPair();
    QVERIFY(port != 0);
    const QString failure = HarnessPair::LogIn(*mp_bob, m_bobHome.path(), "bob",
                                               {port, static_cast<quint16>(port + 1)}, m_server);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    mp_bob->command("share music shared.dat 1000");
    QVERIFY(mp_bob->sync("shared"));
}

void TestUserMenuShares::cleanupTestCase() {
    if (mp_bob)
        QVERIFY(mp_bob->finish());
    // The services hold a bare pointer to the list form, so they are cleared before the form is
    // destroyed.
    UserMenuOptions::setServices(UserMenuServices());
    mp_list.reset();
}

void TestUserMenuShares::shareTabs_data() {
    QTest::addColumn<QString>("entry");
    QTest::newRow("browse") << "Browse user's files";
    QTest::newRow("upload") << "Upload to user";
}

void TestUserMenuShares::shareTabs() {
    QFETCH(QString, entry);
    // Counted before the entry is chosen, so that the browse row can demand exactly one more
    // request.
    const int requests =
        mp_bob->lines().filter("Received PM_GET_SHARED_FILE_LIST message from user me").size();
    Choose("bob", entry);
    SharesForm* page = m_client.shares();
    QWidget* tab = entry == "Upload to user" ? static_cast<QWidget*>(page->uploadTabOf("bob"))
                                             : static_cast<QWidget*>(page->browseTabOf("bob"));
    QVERIFY(tab);
    QCOMPARE(page->tabControl()->currentWidget(), tab);
    QCOMPARE(m_client.tabs()->currentWidget(), static_cast<QWidget*>(page));
    if (entry == "Browse user's files") {
        // Bob was asked for his list, and it arrives in the tab.
        ShareForm* browse = page->browseTabOf("bob");
        QTRY_VERIFY_WITH_TIMEOUT(!browse->folderTree()->isHidden(), kResultTimeoutMs);
        QCOMPARE(mp_bob->lines().filter("Received PM_GET_SHARED_FILE_LIST message from user me").size(),
                 requests + 1);
    }
}

void TestUserMenuShares::queueFiguresFromTheEngine() {
    // Bob's first file holds the one slot, slowly; the other three wait.
    m_client.manager()->setUploadSlots(1);
    // The limit keeps the first transfer from finishing, so it still holds its slot while the
    // figures are read.
    m_client.manager()->setUploadSpeedLimit(1);
    m_client.manager()->enableUploadSpeedLimit(true);
    for (const char* name : kFiles)
        mp_bob->command("download me 100000 " + coded(name));
    // Waits for both counts, because the figures are only settled once all four requests have
    // arrived and one has started.
    QTRY_VERIFY_WITH_TIMEOUT(m_client.manager()->queuedUploadCount() == 3 &&
                                 m_client.manager()->activeUploadCount() == 1,
                             kResultTimeoutMs);
    int from = mp_bob->lines().size();
    mp_bob->command("userinfo me");
    // No picture, one slot, three queued, none free.
    QCOMPARE(figures(from), QString("false 0 1 3 false"));

    // A second slot stays free: one upload per user at a time.
    m_client.manager()->setUploadSlots(2);
    QCOMPARE(m_client.manager()->queuedUploadCount(), 3);
    from = mp_bob->lines().size();
    mp_bob->command("userinfo me");
    QCOMPARE(figures(from), QString("false 0 2 3 true"));
    // The same figures as they leave for another asker.
    TestPeer asker;
    QVERIFY(TransfersClient::introducePeer(asker, "asker"));
    asker.sendFrame(TestPeer::Message(PM_USER_INFO_REQUEST));
    QVERIFY(asker.waitForBodies(1));
    // The last nine bytes are two little-endian 32-bit numbers and one flag byte: 2 slots, 3
    // queued, 1 for a free slot. They match the "2 3 true" that bob printed.
    QCOMPARE(asker.bodies().first().right(9).toHex(' '), QByteArray("02 00 00 00 03 00 00 00 01"));
}

void TestUserMenuShares::unshareDeniesQueuedAndNew() {
    // Makes sure that the uploads of the previous test are still there; otherwise there would be
    // nothing to deny.
    QVERIFY(!d["user"]->item(Value("bob")).items("upload_entry").empty());
    const int before = mp_bob->linesStartingWith(kDenied).size();
    Choose("bob", "Unshare files from user");
    QVERIFY(d["user"]->item(Value("bob")).items("upload_entry").empty());
    // Every entry of his is denied, and so is his next request.
    mp_bob->command("queue-download me " + coded("a.dat"));
    // Five more denials: one for the active upload, three for the queued ones and one for the new
    // request for a.dat.
    QTRY_COMPARE_WITH_TIMEOUT(mp_bob->linesStartingWith(kDenied).size(), before + 5, kResultTimeoutMs);
    for (const QString& line : mp_bob->linesStartingWith(kDenied).mid(before))
        QVERIFY2(line.endsWith(" File not shared."), qPrintable(line));
    // The refused request must not leave an entry behind either.
    QVERIFY(d["user"]->item(Value("bob")).items("upload_entry").empty());
    // The slot he held is free again, and the reply says so.
    const int from = mp_bob->lines().size();
    mp_bob->command("userinfo me");
    QCOMPARE(figures(from), QString("false 0 2 0 true"));

    // Shared with again, his next request is queued.
    Choose("bob", "Re-share files with user");
    mp_bob->command("queue-download me " + coded("b.dat"));
    QTRY_VERIFY_WITH_TIMEOUT(!d["user"]->item(Value("bob")).items("upload_entry").empty(), kResultTimeoutMs);
    // Takes the re-shared upload out again, so that no entry of bob's outlasts this test.
    for (Item entry : d["user"]->item(Value("bob")).items("upload_entry"))
        m_client.manager()->removeUpload(entry);
}

// The other direction: bob's settings reach our form. The figures checked at the end are his own,
// so our two slots play no part in them.
void TestUserMenuShares::harnessPicture() {
    const QString path = m_bobHome.path() + "/picture.png";
    QImage image(1600, 400, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QVERIFY(image.save(path, "PNG"));
    mp_bob->command("set user_picture_file " + path);
    mp_bob->command("set user_description <b>x</b> next");
    mp_bob->command("slots 3");
    // Waits until bob has handled the settings, so that his reply to the request below already
    // carries them.
    QVERIFY(mp_bob->sync("picture set"));

    Choose("bob", "Get User Info");
    QTabWidget* tabs = mp_list->userInfoTabs();
    UserInfoForm* form = qobject_cast<UserInfoForm*>(tabs->currentWidget());
    QVERIFY(form);
    QCOMPARE(form->user(), QString("bob"));
    // The slot count shows that the reply has arrived. The checks after it do not wait, so the
    // form must have filled in the rest by then.
    QTRY_COMPARE_WITH_TIMEOUT(form->uploadSlots(), QString("3"), kResultTimeoutMs);
    // The 1600 by 400 picture is shown at half size, 800 by 200, which keeps its 4 to 1 shape.
    QCOMPARE(ShownPicture(form), QSize(800, 200));
    // The tags appear in the plain text only if the description is shown literally; read as
    // markup, they would vanish and leave "x next".
    QVERIFY2(form->userInfoText()->toPlainText().contains("<b>x</b> next"),
             qPrintable(form->userInfoText()->toPlainText()));
    QCOMPARE(form->queuedUploads(), QString("0"));
    QCOMPARE(form->freeToUpload(), QString("Yes"));
}

QTEST_MAIN(TestUserMenuShares)
#include "tst_UserMenuShares.moc"
