#pragma once

#include <QHash>
#include <QPair>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QTimer>
#include <QToolBar>

#include <set>

class QAction;
class QObject;
class ShellWindow;

// Turns what happens in a form into signs the user notices: the form's tab is marked, the
// application icon blinks while the main window is inactive, a tray balloon and a sound follow
// when the form is not in view, and a button leads back to it. Hidden while it has no buttons.
class EventToolBar : public QToolBar {
    Q_OBJECT
public:
    explicit EventToolBar(QWidget* parent = nullptr);
    ~EventToolBar() override;

    // The main window; without one no event is taken and no icon changes.
    void setShellWindow(ShellWindow* ip_window) { mp_shellWindow = ip_window; }

    void AddEvent(QString text, QString icon, QWidget* widget, QString alert, QString soundKey, bool repeat);
    void RemoveEvents(QWidget* widget);

public slots:
    void onActionTriggered();
    void onWidgetDestroyed(QObject* ip_widget);
    void OnIconAlertTimeout();
    void onApplicationFocusChanged(QWidget* ip_old, QWidget* ip_new);

private:
    // By address only, so that it also serves a widget being destroyed.
    void removeEventsOf(const QObject* ip_widget);
    void takeButton(QAction* ip_action);
    // The widget's events are seen: a report for it is a new event again.
    void forgetPendingEvents(const QObject* ip_widget);
    // The placeholder again, and hidden, when no button is left.
    void hideWhenEmpty();

    bool m_placeholder = true;
    std::set<QString> m_pendingAlertIcons;
    int m_cyclePosition = 0;
    QTimer m_iconAlertTimer;
    // The widget of each button; a click on a button whose widget is gone brings nothing forward.
    QHash<QAction*, QPointer<QWidget>> m_buttonWidgets;
    QHash<QAction*, QString> m_buttonTexts;
    // The events that wait for the user, by widget and text, whether or not they have a button.
    using EventKey = QPair<const QObject*, QString>;
    QSet<EventKey> m_pendingEvents;
    ShellWindow* mp_shellWindow = nullptr;
};

// The one event toolbar, set by its constructor.
extern EventToolBar* eventToolBar;
