#include "app/Application.h"

#include "app/ActivityEventFilter.h"
#include "app/InstanceLock.h"
#include "app/MainWindow.h"
#include "store/ApplicationData.h"
#include "store/Clock.h"
#include "store/DataSaver.h"
#include "store/GlobalSettings.h"
#include "store/TimerManager.h"

#include <QCoreApplication>
#include <QSessionManager>

#include <limits>

namespace {

Application* gp_application = nullptr;

const char kTotalSecondsKey[] = "total_session_seconds_elapsed";
// No window active for this long makes the user idle.
constexpr qint64 kIdleSeconds = 300;

// The names are in place before the toolkit starts, as the platform settings store uses them.
int& WithIdentity(const QString& i_id, int& io_argc) {
    QCoreApplication::setApplicationName(i_id);
    QCoreApplication::setOrganizationName(i_id);
    return io_argc;
}

} // namespace

Application::Application(const QString& i_id, int& argc, char** argv)
    : QApplication(WithIdentity(i_id, argc), argv), mp_instanceLock(new InstanceLock(i_id)) {
    gp_application = this;

    mp_activityFilter = new ActivityEventFilter;
    installEventFilter(mp_activityFilter);

    m_lastActivityTime = Clock::Now();
    m_idle = false;

    connect(&TimerManager::Obj()->m_halfMinuteTimer, &QTimer::timeout, this, &Application::EveryHalfMinute);

    m_windowActive = true;
    m_countStartTime = Clock::Now();

    ApplicationData::CreateApplicationData();
    connect(dataSaver, &DataSaver::dataAboutToBeSaved, this, &Application::OnDataAboutToBeSaved);

    // Replaced by the stored total when the client data is loaded.
    SetGlobal(kTotalSecondsKey, "0");

    // A desktop session that ends (logging out) asks first: the client data is saved then.
    connect(this, &QGuiApplication::commitDataRequest, this, &Application::commitData);
}

Application::~Application() {
    delete mp_activityFilter;
    mp_activityFilter = nullptr;
    if (gp_application == this)
        gp_application = nullptr;
}

bool Application::isRunning() const {
    return mp_instanceLock->heldElsewhere();
}

Application* Application::Obj() {
    return gp_application;
}

qint64 Application::CurrentSessionSecondsElapsed() const {
    return m_countStartTime.secsTo(Clock::Now());
}

qint64 Application::TotalSessionSecondsElapsed() const {
    const qint64 stored = GetGlobal(kTotalSecondsKey).asInt64();
    const qint64 current = CurrentSessionSecondsElapsed();
    // A data file edited by hand may hold any number; the sum stays within range.
    qint64 total = 0;
    if (__builtin_add_overflow(stored, current, &total))
        return current > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    return total;
}

void Application::NoteUserActivity() {
    m_lastActivityTime = Clock::Now();
    if (m_idle) {
        m_idle = false;
        emit UserActivityResumed();
    }
}

void Application::OnWindowActivated() {
    // The toolkit passes one activation on to a window's visible children as well.
    if (m_windowActive)
        return;
    m_windowActive = true;
    NoteUserActivity();
}

void Application::OnWindowDeactivated() {
    if (!m_windowActive)
        return;
    // A switch between two of the program's windows comes as the new window's activation first,
    // then the old one's deactivation: the program still has an active window, so nothing ends.
    if (activeWindow())
        return;
    m_windowActive = false;
    NoteUserActivity();
}

void Application::EveryHalfMinute() {
    if (m_idle || m_windowActive)
        return;
    // Negative when the clock was set back: that never counts as idle.
    if (m_lastActivityTime.secsTo(Clock::Now()) >= kIdleSeconds) {
        m_idle = true;
        emit UserActivityIdle();
    }
}

void Application::OnDataAboutToBeSaved() {
    const qint64 total = TotalSessionSecondsElapsed();
    SetGlobal(kTotalSecondsKey, QString::number(total));
    m_countStartTime = Clock::Now();
}

void Application::commitData(QSessionManager&) {
    if (mainWindow)
        mainWindow->saveData();
}
