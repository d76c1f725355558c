#pragma once

#include <QApplication>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QtGlobal>

#include <memory>

class ActivityEventFilter;
class InstanceLock;
class QSessionManager;

// The one application object. Runs as a single instance per user: a second start finds the first
// one running (isRunning()) and tells it nothing; nothing reaches the running instance. It lays the ground
// every subsystem builds on (the data saver, the settings types, the timers), watches whether any of the
// program's windows is active, and counts the time the client is in use, in this run and over all runs.
class Application : public QApplication {
    Q_OBJECT
public:
    // i_id names the instance: the lock is this id's for the current user, and the id becomes
    // the application and organisation name.
    Application(const QString& i_id, int& argc, char** argv);
    ~Application() override;

    // The one instance, or null before it is constructed and after it is destroyed.
    static Application* Obj();

    // Another instance of this user held the lock first; this one should end at once.
    bool isRunning() const;

    // Whole seconds since the start of the run or the last save, whichever came later.
    qint64 CurrentSessionSecondsElapsed() const;
    // The stored total of the earlier runs plus the current count.
    qint64 TotalSessionSecondsElapsed() const;

    // Called by the activity filter.
    void NoteUserActivity();
    void OnWindowActivated();
    void OnWindowDeactivated();

    // Saves through the main window when the desktop asks running applications to commit their data.
    virtual void commitData(QSessionManager& io_manager);

signals:
    // No window of the program has been active for at least 300 seconds; once per idle period.
    void UserActivityIdle();
    // A window was activated after UserActivityIdle; once per idle period.
    void UserActivityResumed();

public slots:
    void EveryHalfMinute();
    void OnDataAboutToBeSaved();

private:
    std::unique_ptr<InstanceLock> mp_instanceLock;
    QDateTime m_lastActivityTime;
    bool m_idle = false;
    bool m_windowActive = true;
    ActivityEventFilter* mp_activityFilter = nullptr;
    QDateTime m_countStartTime;
};
