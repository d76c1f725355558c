// Another user's information asked and shown: the request going out, answers from a test peer
// with pictures of several sizes and hostile ones, the failure text, and one tab per user.
#include "peer/PeerMessageCodes.h"
#include "peer/UserInfoReplyEncoder.h"
#include "store/MemStream.h"
#include "support/FakeShellWindow.h"
#include "support/FakeUploadQueue.h"
#include "support/LogCapture.h"
#include "support/LoggedInMessenger.h"
#include "support/TemporaryHome.h"
#include "views/users/OwnUserInfo.h"
#include "views/users/UserInfoForm.h"
#include "views/users/UserListForm.h"
#include "widgets/EventToolBar.h"

#include <QBuffer>
#include <QImage>
#include <QSemaphore>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QThreadPool>
#include <QtTest>

namespace {

// Encodes a plain blue image in memory: the QBuffer writes straight into bytes, so no picture file
// is needed on disk. The format name picks Qt's encoder, which lets one row send a JPG.
QByteArray Picture(int i_width, int i_height, const char* i_format = "PNG") {
    QImage image(i_width, i_height, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, i_format);
    return bytes;
}

// A PNG header that claims the size, with no pixels behind it.
QByteArray ClaimedPng(quint32 i_width, quint32 i_height) {
    QByteArray bytes = Picture(1, 1);
    // In a PNG the signature takes bytes 0 to 7 and the length and type of the first chunk bytes 8
    // to 15, so the width starts at 16 and the height at 20. Both are big-endian: 100000 is
    // 0x000186A0 and is written as 00 01 86 A0, with shifts of 24, 16, 8 and 0.
    for (int i = 0; i < 4; ++i) {
        bytes[16 + i] = static_cast<char>(i_width >> (24 - 8 * i));
        bytes[20 + i] = static_cast<char>(i_height >> (24 - 8 * i));
    }
    return bytes;
}

// Returns the encoded reply with its four-byte message code in front. TestPeer::Message writes
// that code itself, so callers drop it with mid(4). The slots and the free flag are fixed here,
// and answers() expects them as "2" and "Yes"; the queue length is left to the caller to tell one
// reply from another.
QByteArray Reply(const QString& i_description, bool i_hasPicture, const QByteArray& i_picture, int i_queued) {
    UserInfoReply reply;
    reply.description = i_description;
    reply.hasPicture = i_hasPicture;
    reply.picture = i_picture;
    reply.uploadSlots = 2;
    reply.queuedUploads = i_queued;
    reply.freeUploadSlot = true;
    MemStream stream;
    EncodeUserInfoReply(reply, stream);
    return StreamBytes(stream);
}

// Looks up the image the document holds under the name "UserImage". The result is an invalid QSize
// when there is none, which equals the QSize() that the data rows give for no picture.
QSize ShownPicture(UserInfoForm* ip_form) {
    const QVariant image =
        ip_form->userInfoText()->document()->resource(QTextDocument::ImageResource, QUrl("UserImage"));
    const QImage picture = image.value<QImage>();
    return picture.isNull() ? QSize() : picture.size();
}

// Counts the toolbar actions that carry the user's name; each match adds 1, so a doubled button
// shows up as 2.
int Buttons(EventToolBar* ip_events, const QString& i_user) {
    int count = 0;
    for (QAction* action : ip_events->actions())
        count += action->text() == i_user;
    return count;
}

} // namespace

class TestUserInfoForm : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs these in the order of declaration. The tests share one form list and one
    // toolbar, so those that count buttons for "other" first remove what an earlier test left.
    void initTestCase();
    void cleanupTestCase();
    void answers_data();
    void answers();
    void failedConnection();
    void oneTabPerUser();
    void unaskedAnswersDropped();
    void answerDuringDecodeReplacesIt();

private:
    // Opens the user's tab and takes the request on a test peer: the peer that got it.
    bool askPeer(const QString& i_user, TestPeer& o_peer);
    // Everything the peer sent before has been handled once the client's answer to a request of
    // its own comes back on the same connection.
    bool barrier(TestPeer& io_peer);

    TemporaryHome m_home;
    LoggedInMessenger m_client;
    FakeShellWindow m_shell;
    FakeUploadQueue m_uploads;
    std::unique_ptr<EventToolBar> mp_events;
    std::unique_ptr<UserListForm> mp_form;
    // The connection that stands for "other". It is opened once in initTestCase and must stay up,
    // because later tests send their replies over it.
    TestPeer m_peer;
    // Goes up with each row of answers() and is sent as the queue length, so that no two rows
    // expect the same value.
    int m_answers = 0;
};

void TestUserInfoForm::initTestCase() {
    QVERIFY(m_client.setUp());
    // The button counts in the tests are taken with the shell window inactive and event buttons
    // switched on, so both are set before any form exists.
    m_shell.setActive(false);
    SetGlobal("show_event_buttons", "yes");
    mp_events.reset(new EventToolBar);
    mp_events->setShellWindow(&m_shell);
    mp_form.reset(new UserListForm);
    UserListServices services;
    services.server = m_client.server.get();
    services.messenger = m_client.messenger.get();
    services.uploads = &m_uploads;
    services.events = mp_events.get();
    mp_form->init(services);
    mp_form->OnDataLoaded();
    QVERIFY(askPeer("other", m_peer));
}

void TestUserInfoForm::cleanupTestCase() {
    // The form list was given a plain pointer to the toolbar, so it has to go first.
    mp_form.reset();
    mp_events.reset();
}

// Plays the server and the other user in turn: it starts listening, opens the form, waits for the
// address lookup, answers it with the peer's own port and waits for the client to connect there.
// It returns false at the first step that fails, and o_peer must outlive any further traffic with
// that user.
bool TestUserInfoForm::askPeer(const QString& i_user, TestPeer& o_peer) {
    if (!o_peer.listen())
        return false;
    // Without this, a lookup left from an earlier user would satisfy the wait below at once.
    m_client.testServer.clearFrames();
    UserInfoForm* form = mp_form->GetUserInfoForm(i_user);
    if (form->userInfoText()->toPlainText() != "Requesting...")
        return false;
    if (!m_client.testServer.waitForCode(SM_GET_PEER_ADDRESS))
        return false;
    m_client.sendAddress(i_user, o_peer.port());
    // The request is expected as the second body on the new connection, so the wait is for two and
    // index 1 is compared.
    if (!o_peer.waitForAccepted() || !o_peer.waitForBodies(2))
        return false;
    return o_peer.bodies().at(1) == TestPeer::Message(PM_USER_INFO_REQUEST);
}

void TestUserInfoForm::answers_data() {
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("hasPicture");
    QTest::addColumn<QByteArray>("picture");
    QTest::addColumn<QSize>("shown");
    QTest::addColumn<QStringList>("lines");
    // Pictures are expected to fit 800 x 400 with their proportions kept. Here the width decides:
    // 1600 x 400 is halved to 800 x 200. The object replacement character is what a text document
    // holds in place of an image, so it stands for the picture in the expected lines.
    QTest::newRow("wide picture, markup and a line break")
        << "<b>x</b>\r\nnext" << true << Picture(1600, 400) << QSize(800, 200)
        << QStringList({QString(QChar::ObjectReplacementCharacter), "<b>x</b>", "next"});
    QTest::newRow("exact fit") << "" << true << Picture(800, 400) << QSize(800, 400)
                               << QStringList{QString(QChar::ObjectReplacementCharacter)};
    // Here the height decides: 1000 becomes 400, a factor of 0.4, and the width of 500 becomes
    // 200.
    QTest::newRow("tall") << "t" << true << Picture(500, 1000, "JPG") << QSize(200, 400)
                          << QStringList({QString(QChar::ObjectReplacementCharacter), "t"});
    // Decoded at four bytes a pixel this would need 40 GB. The picture is expected to be left out
    // while the description still appears.
    QTest::newRow("claims 100,000 x 100,000")
        << "huge" << true << ClaimedPng(100000, 100000) << QSize() << QStringList{"huge"};
    QTest::newRow("not a picture") << "" << true << QByteArray("GIF89a\x01") << QSize() << QStringList{""};
    QTest::newRow("an image tag naming a local file")
        << "<img src=\"" + m_home.path() + "/secret.png\">" << false << QByteArray() << QSize()
        << QStringList{"<img src=\"" + m_home.path() + "/secret.png\">"};
    // The fallback text needs both an empty description and no picture flag. The "not a picture"
    // row has an empty description too, but its flag is set, and it expects no text at all.
    QTest::newRow("nothing") << "" << false << QByteArray() << QSize() << QStringList{"No user info."};
}

void TestUserInfoForm::answers() {
    QFETCH(QString, description);
    QFETCH(bool, hasPicture);
    QFETCH(QByteArray, picture);
    QFETCH(QSize, shown);
    QFETCH(QStringList, lines);
    // A picture in the HOME that a tag might name: it must never be read.
    QImage(4, 4, QImage::Format_RGB32).save(m_home.path() + "/secret.png");

    // Getting the form also puts it back to waiting. A reply that reaches a form which is not
    // waiting is dropped, so no row may skip this.
    UserInfoForm* form = mp_form->GetUserInfoForm("other");
    // Clears the picture, text and button of the row before, so that what is checked below comes
    // from this reply.
    form->userInfoText()->document()->addResource(QTextDocument::ImageResource, QUrl("UserImage"),
                                                  QVariant());
    form->userInfoText()->clear();
    mp_events->RemoveEvents(form);
    m_peer.sendFrame(
        TestPeer::Message(PM_USER_INFO_REPLY, Reply(description, hasPicture, picture, ++m_answers).mid(4)));
    // Each answer has its own queue length, so that its arrival shows.
    QTRY_COMPARE(form->queuedUploads(), QString::number(m_answers));
    QCOMPARE(form->uploadSlots(), QString("2"));
    QCOMPARE(form->freeToUpload(), QString("Yes"));
    // Compared without a further wait, so the picture must be in place by the time the queue
    // length shows.
    QCOMPARE(ShownPicture(form), shown);
    // A line break may end up as a new block or as a line separator inside one. Both are turned
    // into "|" and empty lines are dropped on both sides, so the first row gives the picture
    // character, "<b>x</b>" and "next" either way.
    QStringList blocks;
    for (QTextBlock block = form->userInfoText()->document()->begin(); block.isValid(); block = block.next())
        blocks << block.text();
    blocks.removeAll(QString());
    lines.removeAll(QString());
    QCOMPARE(blocks.join("|").replace(QChar::LineSeparator, "|"), lines.join("|"));
    // The local picture stays unread.
    QVERIFY(form->userInfoText()
                ->document()
                ->resource(QTextDocument::ImageResource, QUrl::fromLocalFile(m_home.path() + "/secret.png"))
                .toByteArray()
                .isEmpty());
    QCOMPARE(Buttons(mp_events.get(), "other"), 1);
}

void TestUserInfoForm::failedConnection() {
    UserInfoForm* form = mp_form->GetUserInfoForm("gone");
    QCOMPARE(form->userInfoText()->toPlainText(), QString("Requesting..."));
    // Both the user and the connection type have to match: "F" for this user and "P" for another
    // one must each leave the text alone. The comparisons follow at once, so the form has to react
    // within the emit.
    emit m_client.messenger->ConnectionToUserFailed("gone", "F");
    emit m_client.messenger->ConnectionToUserFailed("someone", "P");
    QCOMPARE(form->userInfoText()->toPlainText(), QString("Requesting..."));
    emit m_client.messenger->ConnectionToUserFailed("gone", "P");
    QCOMPARE(form->userInfoText()->toPlainText(),
             QString("A connection could not be successfully formed to the user."));
    QCOMPARE(Buttons(mp_events.get(), "gone"), 1);
    // A repeated failure must not add a second button.
    emit m_client.messenger->ConnectionToUserFailed("gone", "P");
    QCOMPARE(Buttons(mp_events.get(), "gone"), 1);
}

void TestUserInfoForm::oneTabPerUser() {
    QTabWidget* tabs = mp_form->userInfoTabs();
    // The count before opening is also the index of the new tab, and it is used as such below.
    const int count = tabs->count();
    TestPeer peer;
    QVERIFY(askPeer("A&B", peer));
    UserInfoForm* first = mp_form->GetUserInfoForm("A&B");
    QCOMPARE(tabs->count(), count + 1);
    // A single ampersand in a tab's text marks a shortcut letter, so it is doubled to be shown as
    // itself.
    QCOMPARE(tabs->tabText(count), QString("A&&B"));
    // Asking again brings up the same form, which asks the user again.
    QCOMPARE(mp_form->GetUserInfoForm("A&B"), first);
    QCOMPARE(tabs->count(), count + 1);
    QVERIFY(first->isWaiting());
    QCOMPARE(first->userInfoText()->toPlainText(), QString("Requesting..."));
    // No second address is given out, so the repeated request has to arrive over the connection
    // that is already open.
    QVERIFY(peer.waitForBodies(3));
    QCOMPARE(peer.bodies().at(2), TestPeer::Message(PM_USER_INFO_REQUEST));

    // The QPointer turns null when the form is destroyed. The tab must be gone at once, while the
    // deletion itself may wait for the event loop.
    QPointer<UserInfoForm> closed = first;
    emit tabs->tabCloseRequested(count);
    QCOMPARE(tabs->count(), count);
    QTRY_VERIFY(!closed);
    UserInfoForm* again = mp_form->GetUserInfoForm("A&B");
    QCOMPARE(tabs->indexOf(again), count);
    QVERIFY(peer.waitForBodies(4));
    QCOMPARE(peer.bodies().at(3), TestPeer::Message(PM_USER_INFO_REQUEST));
    // A tab that holds no user information is left alone.
    tabs->addTab(new QWidget, "plain");
    emit tabs->tabCloseRequested(tabs->count() - 1);
    QCOMPARE(tabs->tabText(tabs->count() - 1), QString("plain"));
}

bool TestUserInfoForm::barrier(TestPeer& io_peer) {
    // Past the bound on answers to one user.
    m_client.clock.advance(UserInfoAnswerRate::kIntervalMs + 1);
    // Only bodies from here on count, or the answer to an earlier barrier would end this one too
    // soon.
    const int before = io_peer.bodies().size();
    io_peer.sendFrame(TestPeer::Message(PM_USER_INFO_REQUEST));
    // Requests of the form's own may come in between.
    const QByteArray reply = TestPeer::Message(PM_USER_INFO_REPLY).left(4);
    // The list is fetched anew on every try because bodies keep arriving; a timeout gives false.
    return QTest::qWaitFor([&] {
        for (const QByteArray& body : io_peer.bodies().mid(before))
            if (body.startsWith(reply))
                return true;
        return false;
    });
}

void TestUserInfoForm::unaskedAnswersDropped() {
    UserInfoForm* form = mp_form->GetUserInfoForm("other");
    mp_events->RemoveEvents(form);
    QVERIFY(form->isWaiting());
    // This reply uses up the one open request, so the replies that follow answer nothing.
    m_peer.sendFrame(TestPeer::Message(PM_USER_INFO_REPLY, Reply("asked", false, {}, 1001).mid(4)));
    QTRY_COMPARE(form->queuedUploads(), QString("1001"));
    QVERIFY(!form->isWaiting());
    QCOMPARE(Buttons(mp_events.get(), "other"), 1);

    // Four replies nobody asked for, one with a picture: none is decoded, shown or announced.
    LogCapture log;
    for (int i = 0; i < 4; ++i)
        m_peer.sendFrame(TestPeer::Message(
            PM_USER_INFO_REPLY,
            Reply("unasked", i == 0, i == 0 ? Picture(400, 200) : QByteArray(), 2000 + i).mid(4)));
    // That something did not happen cannot be waited for. Once the barrier is through, all four
    // replies have been handled and the old values below mean something.
    QVERIFY(barrier(m_peer));
    QCOMPARE(form->queuedUploads(), QString("1001"));
    QCOMPARE(form->userInfoText()->toPlainText(), QString("asked"));
    QVERIFY(!form->isDecoding());
    QCOMPARE(ShownPicture(form), QSize());
    QCOMPARE(Buttons(mp_events.get(), "other"), 1);
    QCOMPARE(log.texts("Users").count("Dropping user info from other that answers no request"), 4);
}

void TestUserInfoForm::answerDuringDecodeReplacesIt() {
    // The pool's one thread is held, so a decode waits there until the test lets it go.
    QThreadPool* pool = QThreadPool::globalInstance();
    const int threads = pool->maxThreadCount();
    pool->setMaxThreadCount(1);
    QSemaphore held;
    QSemaphore running;
    // A failing check returns early: the pool's thread must not stay held past the test.
    struct Release {
        QSemaphore& held;
        QThreadPool* pool;
        int threads;
        ~Release() {
            // If the test already released the semaphore and the task took it, one more release
            // does no harm, since nobody waits on it any longer. This object is declared after
            // both semaphores, so its destructor runs while they still exist.
            if (held.available() == 0)
                held.release();
            pool->setMaxThreadCount(threads);
        }
    } release{held, pool, threads};
    pool->start([&held, &running] {
        running.release();
        held.acquire();
    });
    // Only now is the single thread known to be taken. A picture sent earlier could be decoded
    // before the test looks.
    QVERIFY(running.tryAcquire(1, 30000));

    UserInfoForm* form = mp_form->GetUserInfoForm("other");
    mp_events->RemoveEvents(form);
    m_peer.sendFrame(
        TestPeer::Message(PM_USER_INFO_REPLY, Reply("first", true, Picture(1600, 400), 3001).mid(4)));
    QTRY_VERIFY(form->isDecoding());
    // The window goes on while the picture waits: the next answer is read and the barrier answered.
    m_peer.sendFrame(
        TestPeer::Message(PM_USER_INFO_REPLY, Reply("second", true, Picture(500, 1000), 3002).mid(4)));
    QVERIFY(barrier(m_peer));
    // The first picture is still queued and the second answer has been read, yet nothing is shown
    // or announced, and the form still counts as waiting.
    QVERIFY(form->isDecoding());
    QVERIFY(form->isWaiting());
    QCOMPARE(form->userInfoText()->toPlainText(), QString("Requesting..."));
    QCOMPARE(Buttons(mp_events.get(), "other"), 0);

    held.release();
    QTRY_COMPARE(form->queuedUploads(), QString("3002"));
    QTRY_VERIFY(!form->isDecoding());
    // The first picture would have given 800 x 200, so 200 x 400 shows that the second one won.
    QCOMPARE(ShownPicture(form), QSize(200, 400));
    // The text begins with the character that stands for the picture, hence the check on its end
    // only.
    QVERIFY(form->userInfoText()->toPlainText().endsWith("second"));
    // Two answers came in, but only the one shown may raise a button.
    QCOMPARE(Buttons(mp_events.get(), "other"), 1);
    QVERIFY(!form->isWaiting());
}

QTEST_MAIN(TestUserInfoForm)
#include "tst_UserInfoForm.moc"
