#pragma once

// The main window as main() makes it (shown, then init()), through a first start whose dialogs a
// script answers: the login dialog cancelled, no folder shared; the tray is only recorded.
// init() runs once per process, so a case that needs another stored state before the start runs
// in a child process of this executable (RunCaseProcess), which starts its own window.

#include "AppTestMain.h"

#include "app/MainWindow.h"
#include "store/DataSaver.h"
#include "store/GlobalSettings.h"
#include "store/LogSink.h"
#include "support/DialogScript.h"
#include "support/FakeTray.h"
#include "support/TestTimeouts.h"

#include <QAbstractButton>
#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QPair>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStackedWidget>
#include <QString>
#include <QStringList>
#include <QTabWidget>
#include <QTest>
#include <QWidget>

#include <cstring>
#include <memory>

namespace AppTest {

// Settings as (key, value) pairs.
using StoredSettings = QList<QPair<QString, QString>>;

// What a first start asks when no user name is stored.
inline QStringList FirstStartAnswers() {
    return {"exec", "question\tNo", "information"};
}

class StartedWindow {
public:
    // i_answers: what the dialogs answer after the first start's; with i_afterFirstStartAnswers
    // false, everything they answer (a start with a stored user name asks none of the first start's).
    explicit StartedWindow(const QStringList& i_answers = {}, bool i_afterFirstStartAnswers = true)
        : m_script((i_afterFirstStartAnswers ? FirstStartAnswers() : QStringList()) + i_answers) {
        mp_window.reset(new MainWindow(nullptr, &m_tray));
        mp_window->show();
        mp_window->init();
    }
    ~StartedWindow() {
        // The shutdown saves and asks nothing.
        mp_window.reset();
    }
    StartedWindow(const StartedWindow&) = delete;
    StartedWindow& operator=(const StartedWindow&) = delete;

    MainWindow* window() const { return mp_window.get(); }
    FakeTray& tray() { return m_tray; }
    ScriptedDialogs& dialogs() { return m_script; }
    // The window's widget of that object name, or null.
    template <class T> T* child(const char* i_name) const { return mp_window->findChild<T*>(i_name); }
    // The diagnostics form as a widget, or null while there is none.
    QWidget* diagnostics() const { return dynamic_cast<QWidget*>(diagnosticsForm); }

private:
    FakeTray m_tray;
    DialogScript m_script;
    std::unique_ptr<MainWindow> mp_window;
};

// Writes the settings into a client data file under this test's HOME, for init() to load, and
// takes their values out of the store again, so only the file holds them.
inline void StoreInDataFile(const StoredSettings& i_settings) {
    for (const auto& setting : i_settings)
        SetGlobal(setting.first, setting.second);
    dataSaver->save(Home().dataFolder());
    for (const auto& setting : i_settings)
        ClearGlobal(setting.first);
}

// Brings every tab page that holds the widget to the front, so it can be seen and clicked.
inline void ShowPageOf(QWidget* ip_widget) {
    for (QWidget* widget = ip_widget; widget; widget = widget->parentWidget()) {
        QStackedWidget* stack = qobject_cast<QStackedWidget*>(widget->parentWidget());
        QTabWidget* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
        if (tabs)
            tabs->setCurrentWidget(widget);
    }
}

// A left click on the button, on its page, near its left end: a check box that its layout makes
// wide takes clicks only on its indicator and text.
inline void Click(QAbstractButton* ip_button) {
    ShowPageOf(ip_button);
    QTest::mouseClick(ip_button, Qt::LeftButton, Qt::NoModifier, QPoint(6, ip_button->height() / 2));
}

// No keyring answers, no server is reached but the loopback one, and platform settings go under
// the test's own HOME. For this process (before the application object) and the children it
// starts.
inline void IsolateFromDesktop() {
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/brindlex-test-bus");
    qputenv("BRINDLEX_SERVER_HOST", "127.0.0.1");
    qunsetenv("XDG_CONFIG_HOME");
    qunsetenv("BRINDLEX_DIALOG_SCRIPT");
}

// Runs this executable again with the arguments (such as {"--case", "function:row"}); true when it
// ended normally with exit code 0. o_output receives what it printed.
inline bool RunCaseProcess(const QStringList& i_arguments, QByteArray& o_output) {
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), i_arguments);
    const bool finished = child.waitForFinished(kResultTimeoutMs * 4);
    o_output = child.readAll();
    return finished && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
}

// The test's main: "--case <function:row>" runs one start-up case of StartCases in this child
// process, anything else the whole Tests object.
template <class Tests, class StartCases> int RunWithStartCases(int argc, char** argv) {
    IsolateFromDesktop();
    if (argc == 3 && std::strcmp(argv[1], "--case") == 0) {
        char* caseArgs[] = {argv[0], argv[2], nullptr};
        int caseCount = 2;
        return Run<StartCases>(caseCount, caseArgs);
    }
    return Run<Tests>(argc, argv);
}

} // namespace AppTest
