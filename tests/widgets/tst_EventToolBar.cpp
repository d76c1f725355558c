// The event toolbar offscreen, with a scripted main window and a recording sound player: what an
// event does for a widget in view, on a background tab or hidden, the blinking icon, and buttons.
#include "widgets/EventToolBar.h"

#include "store/ApplicationData.h"
#include "store/Data.h"
#include "store/DataSaver.h"
#include "store/GlobalSettings.h"
#include "store/Type.h"
#include "support/FakeShellWindow.h"
#include "support/FakeSoundPlayer.h"
#include "widgets/TabWidget.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QTabBar>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

namespace {

// window
//   outer (TabWidget): [0] "outerA" > inner (TabWidget): [0] "innerA" > shown
//                                                        [1] "innerB" > background
//                      [1] "outerB"
//   lone
// hidden: a widget in no window
struct Fixture {
    // Before the window: its teardown moves the focus, which the toolbar reports to the shell.
    FakeShellWindow shell;
    // The fixture never hands this to the toolbar; tests only read played() from it. Like the
    // shell, it is declared before the window and so outlives it.
    FakeSoundPlayer sound;
    QMainWindow window;
    // Raw pointers without ownership: the bar and the widgets below become children of the window,
    // which deletes them. Only hidden has no parent and needs an owner of its own.
    EventToolBar* bar = nullptr;
    TabWidget* outer = nullptr;
    TabWidget* inner = nullptr;
    QLineEdit* shown = nullptr;
    QLineEdit* background = nullptr;
    QLineEdit* lone = nullptr;
    // Declared last, so destroyed first: at teardown this widget dies while the window and its
    // toolbar still exist.
    std::unique_ptr<QWidget> hidden{new QWidget};

    // A QTabWidget makes its first added tab current, so the order of the addTab calls decides
    // what is in view: "outerA" and "innerA" are current at the start, which shows the shown edit
    // and keeps background behind it.
    Fixture() {
        bar = new EventToolBar;
        bar->setShellWindow(&shell);
        window.addToolBar(bar);
        QWidget* central = new QWidget;
        QVBoxLayout* layout = new QVBoxLayout(central);
        window.setCentralWidget(central);
        outer = new TabWidget;
        layout->addWidget(outer);
        inner = new TabWidget;
        outer->addTab(inner, "outerA");
        shown = new QLineEdit;
        inner->addTab(shown, "innerA");
        background = new QLineEdit;
        inner->addTab(background, "innerB");
        outer->addTab(new QWidget, "outerB");
        lone = new QLineEdit;
        layout->addWidget(lone);
        window.show();
        // The focus checks need an active window. The call only asks for activation; init() waits
        // until it has happened.
        QApplication::setActiveWindow(&window);
    }

    // Turns the "where" column of a data row into a widget. Any name other than the two tested
    // here gives the hidden widget, so a misspelt row would silently test that case.
    QWidget* target(const QString& i_name) {
        if (i_name == "shown")
            return shown;
        if (i_name == "background")
            return background;
        return hidden.get();
    }

    // Action texts in toolbar order. A bar without events holds one placeholder action with an
    // empty text, so "no events" reads as {""} and not as an empty list.
    QStringList buttons() const {
        QStringList texts;
        for (QAction* action : bar->actions())
            texts << action->text();
        return texts;
    }
};

// Direct children only, because a tab widget nested in a page has a tab bar of its own: a
// recursive search from outer could return the one of inner.
QTabBar* BarOf(QTabWidget* ip_tabs) {
    return ip_tabs->findChild<QTabBar*>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace

// Each test gets a new Fixture, but the store behind d, the settings and g_showIsOver are global
// and outlive it, so init() and cleanup() have to put them back between tests.
class TestEventToolBar : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { ApplicationData::CreateApplicationData(); }

    // The store is emptied before the toolbar is built, so no sounds or event entries of an
    // earlier test remain. Focus is parked on lone so that a later setFocus() on another widget is
    // a real change, and the shell's record is cleared last because building and focusing may
    // already have added calls to it.
    void init() {
        d.removeAllItems();
        SetGlobal("show_event_buttons", "yes");
        m_fixture.reset(new Fixture);
        QVERIFY(QTest::qWaitForWindowActive(&m_fixture->window));
        m_fixture->lone->setFocus();
        m_fixture->shell.clearCalls();
    }

    // The fixture goes first, so after shuttingDown() the widgets are torn down with g_showIsOver
    // still set. The flag is cleared afterwards, or the next test would start in the shutdown
    // state.
    void cleanup() {
        m_fixture.reset();
        g_showIsOver = false;
    }

    void constructed() {
        Fixture& f = *m_fixture;
        QVERIFY(f.bar->isHidden());
        QCOMPARE(f.buttons(), QStringList{""});
        QVERIFY(!f.bar->isMovable());
        QCOMPARE(eventToolBar, f.bar);
    }

    // The balloon depends on both columns: only an active window with the widget in view
    // suppresses it. The button depends on the widget alone, so "inactive, in view" expects a
    // balloon but 0 buttons. The tab is marked only for a widget that sits on a background tab.
    void raisesEvent_data() {
        QTest::addColumn<bool>("active");
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("calls");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<bool>("marked");
        QTest::newRow("active, in view") << true << "shown"
                                         << "" << 0 << false;
        QTest::newRow("active, background tab") << true << "background"
                                                << "popupAlert:news" << 1 << true;
        QTest::newRow("active, hidden") << true << "hidden"
                                        << "popupAlert:news" << 1 << false;
        QTest::newRow("inactive, in view") << false << "shown"
                                           << "popupAlert:news" << 0 << false;
        QTest::newRow("inactive, background tab") << false << "background"
                                                  << "popupAlert:news" << 1 << true;
        QTest::newRow("inactive, hidden") << false << "hidden"
                                          << "popupAlert:news" << 1 << false;
    }

    void raisesEvent() {
        QFETCH(bool, active);
        QFETCH(QString, where);
        QFETCH(QString, calls);
        QFETCH(int, buttons);
        QFETCH(bool, marked);
        Fixture& f = *m_fixture;
        // Links the sound file to the event's key; without a file here or under "default" nothing
        // would be played.
        d["event_sound"]->item("private_chat") += d["event_sound_file"]->item("/sounds/chat.wav");
        f.shell.setActive(active);
        f.bar->AddEvent("R&B", ":/icons/chat_icon", f.target(where), "news", "private_chat", false);
        QCOMPARE(f.shell.calls().join(','), calls);
        // Sound and balloon go together: a row that expects no shell call expects no sound either.
        QCOMPARE(f.sound.played(), calls.isEmpty() ? QStringList() : QStringList{"/sounds/chat.wav"});
        QCOMPARE(f.bar->isHidden(), buttons == 0);
        // The placeholder goes only for a widget out of view.
        QCOMPARE(f.buttons(), buttons ? QStringList{"R&&B"} : QStringList{""});
        // Index 1 is "innerB", the tab of background; blue text is the mark for a waiting event.
        QCOMPARE(BarOf(f.inner)->tabTextColor(1) == QColor(Qt::blue), marked);
        // Blinking starts only while the main window is inactive.
        f.bar->OnIconAlertTimeout();
        // The timeout slot was called by hand, so the test does not wait for a timer. With an
        // active window there is no icon to show even after a tick.
        QCOMPARE(f.shell.icons(), active ? QStringList() : QStringList{":/icons/chat_icon"});
    }

    // The lookup order, by row: the key's own file wins although a default exists, then the
    // default, then silence. An empty key plays nothing even with a default set, while an unknown
    // key still falls back to it.
    void sound_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("withDefault");
        QTest::addColumn<QStringList>("played");
        QTest::newRow("own file") << "private_chat" << true << QStringList{"/sounds/chat.wav"};
        QTest::newRow("default file") << "room_chat" << true << QStringList{"/sounds/default.wav"};
        QTest::newRow("no file at all") << "room_chat" << false << QStringList();
        QTest::newRow("unknown key, default") << "never_made" << true << QStringList{"/sounds/default.wav"};
        QTest::newRow("no key") << "" << true << QStringList();
    }

    void sound() {
        QFETCH(QString, key);
        QFETCH(bool, withDefault);
        QFETCH(QStringList, played);
        Fixture& f = *m_fixture;
        // Gives the three keys an item without a file. "never_made" is left out on purpose, so its
        // row differs from "room_chat", which exists but has no file.
        for (const char* name : {"default", "private_chat", "room_chat"})
            d["event_sound"]->item(name);
        d["event_sound"]->item("private_chat") += d["event_sound_file"]->item("/sounds/chat.wav");
        if (withDefault)
            d["event_sound"]->item("default") += d["event_sound_file"]->item("/sounds/default.wav");
        f.bar->AddEvent("x", ":/icons/chat_icon", f.hidden.get(), "", key, false);
        QCOMPARE(f.sound.played(), played);
        // The empty balloon text suppresses the balloon but not the sound.
        QCOMPARE(f.shell.alerts(), QStringList());
    }

    void soundFilesAreSaved() {
        QVERIFY(dataSaver);
        d["event_sound"]->item("browse") += d["event_sound_file"]->item("/sounds/browse.wav");
        QTemporaryDir folder;
        const QString path = folder.filePath("client.dat");
        QVERIFY(dataSaver->saveToFile(path));
        // Both tables are emptied before loading, so the path found below can only have come from
        // the file.
        d["event_sound"]->removeAllItems();
        d["event_sound_file"]->removeAllItems();
        QVERIFY(dataSaver->loadFromFile(path, ApplicationData::kDataFormatVersion));
        QCOMPARE(d["event_sound"]->hasItem("browse").hasItem("event_sound_file").asString(),
                 QString("/sounds/browse.wav"));
    }

    // Everything else here favours an event: inactive window, background tab, a balloon text, a
    // sound file and repeat on. The uninitialized shell alone must stop the balloon, sound,
    // button, tab mark and blinking.
    void nothingBeforeInitialized() {
        Fixture& f = *m_fixture;
        f.shell.setInitialized(false);
        f.shell.setActive(false);
        d["event_sound"]->item("default") += d["event_sound_file"]->item("/sounds/default.wav");
        f.bar->AddEvent("x", ":/icons/chat_icon", f.background, "news", "default", true);
        f.bar->OnIconAlertTimeout();
        QCOMPARE(f.shell.calls(), QStringList());
        QCOMPARE(f.sound.played(), QStringList());
        QCOMPARE(f.buttons(), QStringList{""});
        QVERIFY(BarOf(f.inner)->tabTextColor(1) != QColor(Qt::blue));
    }

    // With repeat off a widget keeps its first button, so "two" and "three" are dropped while
    // "other" belongs to another widget. With buttons off the expected list is truly empty, not
    // {""}: the placeholder is gone although no button replaces it, and the bar stays hidden.
    void buttons_data() {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<bool>("repeat");
        QTest::addColumn<QStringList>("buttons");
        QTest::newRow("one per widget") << "yes" << false << QStringList{"one", "other"};
        QTest::newRow("several with repeat") << "yes" << true << QStringList{"one", "two", "three", "other"};
        QTest::newRow("buttons off") << "no" << true << QStringList();
        QTest::newRow("buttons unset") << "" << false << QStringList();
    }

    void buttons() {
        QFETCH(QString, setting);
        QFETCH(bool, repeat);
        QFETCH(QStringList, buttons);
        Fixture& f = *m_fixture;
        // An empty column stands for a setting that is absent, not one set to an empty text.
        if (setting.isEmpty())
            ClearGlobal("show_event_buttons");
        else
            SetGlobal("show_event_buttons", setting);
        f.bar->AddEvent("one", ":/icons/online_icon", f.hidden.get(), "", "", repeat);
        f.bar->AddEvent("two", ":/icons/online_icon", f.hidden.get(), "", "", repeat);
        f.bar->AddEvent("three", ":/icons/online_icon", f.hidden.get(), "", "", repeat);
        f.bar->AddEvent("other", ":/icons/online_icon", f.background, "", "", repeat);
        QCOMPARE(f.buttons(), buttons);
        QCOMPARE(f.bar->isHidden(), buttons.isEmpty());
    }

    void clickBringsTheWidgetForward() {
        Fixture& f = *m_fixture;
        // Puts background behind two levels of tabs, so the click has to switch both: outer from 1
        // to 0 and inner from 0 to 1.
        f.outer->setCurrentIndex(1);
        f.bar->AddEvent("go", ":/icons/chat_icon", f.background, "", "", false);
        QCOMPARE(f.buttons(), QStringList{"go"});
        f.bar->actions().first()->trigger();
        QCOMPARE(f.outer->currentIndex(), 0);
        QCOMPARE(f.inner->currentIndex(), 1);
        // Retries for a while, since the focus may arrive only after events are processed.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.background));
        QVERIFY(f.bar->isHidden());
        QCOMPARE(f.buttons(), QStringList{""});
        // Both tables must be empty once the last button is gone; a leftover entry would refer to
        // a button that no longer exists.
        QCOMPARE(d["event_toolbar_widget"]->itemCount(), quint64(0));
        QCOMPARE(d["event_toolbar_action"]->itemCount(), quint64(0));
    }

    void clickRemovesOnlyThatButton() {
        Fixture& f = *m_fixture;
        for (const char* text : {"a", "b", "c"})
            f.bar->AddEvent(text, ":/icons/online_icon", f.hidden.get(), "", "", true);
        // Index 1 is "b". The widget still has two buttons afterwards, so its single entry in
        // event_toolbar_widget stays until the last of them is clicked.
        f.bar->actions().at(1)->trigger();
        QCOMPARE(f.buttons(), (QStringList{"a", "c"}));
        QCOMPARE(d["event_toolbar_widget"]->itemCount(), quint64(1));
        // Index 0 twice: once "a" is removed, "c" moves into its place.
        f.bar->actions().at(0)->trigger();
        f.bar->actions().at(0)->trigger();
        QCOMPARE(d["event_toolbar_widget"]->itemCount(), quint64(0));
        QVERIFY(f.bar->isHidden());
    }

    void removeEvents() {
        Fixture& f = *m_fixture;
        f.bar->AddEvent("a", ":/icons/online_icon", f.hidden.get(), "", "", true);
        f.bar->AddEvent("b", ":/icons/online_icon", f.hidden.get(), "", "", true);
        f.bar->AddEvent("c", ":/icons/online_icon", f.background, "", "", false);
        f.bar->RemoveEvents(f.hidden.get());
        QCOMPARE(f.buttons(), QStringList{"c"});
        QVERIFY(!f.bar->isHidden());
        // lone never had an event, so this call must leave the button "c" alone; the next one
        // removes it and brings back the placeholder.
        f.bar->RemoveEvents(f.lone);
        f.bar->RemoveEvents(f.background);
        QCOMPARE(f.buttons(), QStringList{""});
        QVERIFY(f.bar->isHidden());
    }

    void destroyedWidgetsButtonsGo() {
        Fixture& f = *m_fixture;
        f.bar->AddEvent("a", ":/icons/online_icon", f.hidden.get(), "", "", true);
        f.bar->AddEvent("b", ":/icons/online_icon", f.hidden.get(), "", "", true);
        f.bar->AddEvent("c", ":/icons/online_icon", f.background, "", "", false);
        // reset() also empties the pointer, so the fixture does not delete the widget a second
        // time.
        f.hidden.reset();
        QCOMPARE(f.buttons(), QStringList{"c"});
        // The deleted edit leaves its parent, so the window will not delete it again. f.background
        // now dangles and must not be used in the rest of this test.
        delete f.background;
        QCOMPARE(f.buttons(), QStringList{""});
        QVERIFY(f.bar->isHidden());
        QCOMPARE(d["event_toolbar_widget"]->itemCount(), quint64(0));
        QCOMPARE(d["event_toolbar_action"]->itemCount(), quint64(0));
    }

    // Three events with two different icons: each icon appears once per round, in sorted order and
    // not in order of arrival, followed by a reset to the normal icon. A round is thus 3 ticks,
    // and ticks 4 and 5 start the next one with a_icon and b_icon.
    void blinking() {
        Fixture& f = *m_fixture;
        f.shell.setActive(false);
        f.bar->AddEvent("x", ":/icons/b_icon", f.hidden.get(), "", "", true);
        f.bar->AddEvent("x", ":/icons/a_icon", f.hidden.get(), "", "", true);
        f.bar->AddEvent("x", ":/icons/a_icon", f.hidden.get(), "", "", true);
        for (int tick = 0; tick < 5; ++tick)
            f.bar->OnIconAlertTimeout();
        QCOMPARE(f.shell.icons(), (QStringList{":/icons/a_icon", ":/icons/b_icon", "reset", ":/icons/a_icon",
                                               ":/icons/b_icon"}));
        // The next focus change stops it.
        f.shell.clearCalls();
        // init() left the focus on lone, so this is a real focus change. It resets the icon once,
        // and the tick after it adds nothing.
        f.shown->setFocus();
        QCOMPARE(f.shell.icons(), QStringList{"reset"});
        f.bar->OnIconAlertTimeout();
        QCOMPARE(f.shell.icons(), QStringList{"reset"});
    }

    // A user who comes online again and again (repeat on) is one waiting event: one button, one
    // balloon, one sound, however many reports; once seen, the next report is a new event.
    void repeatedReportIsOneEvent_data() {
        QTest::addColumn<QString>("buttons");
        QTest::newRow("with buttons") << "yes";
        QTest::newRow("without buttons") << "no";
    }

    void repeatedReportIsOneEvent() {
        QFETCH(QString, buttons);
        Fixture& f = *m_fixture;
        SetGlobal("show_event_buttons", buttons);
        d["event_sound"]->item("user_online") += d["event_sound_file"]->item("/sounds/online.wav");
        const bool withButtons = buttons == "yes";
        auto report = [&] {
            f.bar->AddEvent("ann online", ":/icons/online_icon", f.background, "ann is online", "user_online",
                            true);
        };
        for (int i = 0; i < 100; ++i)
            report();
        // Same widget, icon and sound key, but another text: that makes it a separate event with
        // its own balloon, sound and button.
        f.bar->AddEvent("bob online", ":/icons/online_icon", f.background, "bob is online", "user_online",
                        true);
        QCOMPARE(f.shell.alerts(), (QStringList{"ann is online", "bob is online"}));
        QCOMPARE(f.sound.played().size(), 2);
        QCOMPARE(f.buttons(), withButtons ? (QStringList{"ann online", "bob online"}) : QStringList());

        // Seen: its button clicked, or a report while its widget is in view.
        if (withButtons) {
            // The first button is "ann online". Clicking it also brings background into view, so
            // the outer tab is switched away again; otherwise the next reports would count as
            // seen.
            f.bar->actions().first()->trigger();
            QCOMPARE(f.buttons(), QStringList{"bob online"});
            f.outer->setCurrentIndex(1);
        } else {
            // Without buttons, a report that arrives while the widget is in view marks the event
            // as seen. It adds no balloon itself, as the list of alerts below shows.
            f.inner->setCurrentWidget(f.background);
            QVERIFY(f.background->isVisible());
            report();
            f.inner->setCurrentWidget(f.shown);
        }
        QVERIFY(!f.background->isVisible());
        // Two reports, but only the first is a new event: alerts and sounds grow from 2 to 3. Its
        // button is appended, so "ann online" now stands after "bob online".
        report();
        report();
        QCOMPARE(f.shell.alerts(), (QStringList{"ann is online", "bob is online", "ann is online"}));
        QCOMPARE(f.sound.played().size(), 3);
        QCOMPARE(f.buttons(), withButtons ? (QStringList{"bob online", "ann online"}) : QStringList());
    }

    void shuttingDown() {
        Fixture& f = *m_fixture;
        f.bar->AddEvent("a", ":/icons/online_icon", f.hidden.get(), "", "", true);
        // Set only after the event is in, so there is a button to click. From here on neither the
        // click nor a focus change may have an effect: the button stays and the shell gets no icon
        // reset.
        g_showIsOver = true;
        f.bar->actions().first()->trigger();
        f.lone->setFocus();
        f.shown->setFocus();
        QCOMPARE(f.buttons(), QStringList{"a"});
        QCOMPARE(f.shell.icons(), QStringList());
    }

private:
    // Built in init() and destroyed in cleanup(), so it is null between tests.
    std::unique_ptr<Fixture> m_fixture;
};

QTEST_MAIN(TestEventToolBar)
#include "tst_EventToolBar.moc"
