/*
 * Passes each reported event through a chain of early exits in AddEvent, so that an event may end
 * as a mere tab mark or go on to icon, balloon, sound and button. A button is recorded twice, as
 * an action item joined to a widget item in the store, both keyed by address, and in two hashes
 * keyed by the action. A click, RemoveEvents and the widget's destruction each undo both records.
 * Icon blinking runs apart from the buttons, on a timer and a set of icon paths that a focus
 * change clears.
 */
#include "widgets/EventToolBar.h"

#include "platform/SoundPlayer.h"
#include "store/ApplicationData.h"
#include "store/Data.h"
#include "store/DataSaver.h"
#include "store/GlobalSettings.h"
#include "store/ItemSet.h"
#include "store/Type.h"
#include "store/TypeDeclarations.h"
#include "widgets/FocusHelpers.h"
#include "widgets/PlainText.h"
#include "widgets/ShellWindow.h"
#include "widgets/TabWidget.h"
#include "widgets/WidgetResources.h"

#include <QAction>
#include <QApplication>
#include <QIcon>

#include <iterator>

EventToolBar* eventToolBar = nullptr;

namespace {

const char kActionType[] = "event_toolbar_action";
const char kWidgetType[] = "event_toolbar_widget";
const char kSound[] = "event_sound";
const char kSoundFile[] = "event_sound_file";

Value AddressOf(const QObject* ip_object) {
    return Value(ip_object);
}

// A toolbar made again in the same process (as tests do) finds the schema in place.
void EnsureTypes(const char* i_many, Primacy i_manyPrimacy, const char* i_one, Primacy i_onePrimacy) {
    DeclareType(i_many, i_manyPrimacy, true);
    DeclareType(i_one, i_onePrimacy, true);
    DeclareRelation(i_many, i_one, Many, One);
}

QString SoundFileOf(const QString& i_key) {
    return d[kSound]->hasItem(i_key).hasItem(kSoundFile).asString();
}

} // namespace

EventToolBar::EventToolBar(QWidget* parent) : QToolBar(parent) {
    InitWidgetResources();
    eventToolBar = this;
    setMovable(false);
    EnsureTypes(kActionType, 0, kWidgetType, 0);
    // Left by an earlier toolbar of this process; their buttons are gone.
    d[kActionType]->removeAllItems();
    // A leftover widget item whose address a new widget happens to get would make AddEvent believe
    // that widget already has a button.
    d[kWidgetType]->removeAllItems();
    setIconSize(QSize(16, 16));
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_placeholder = true;
    // The empty action stands in until the first button comes; m_placeholder tells AddEvent to
    // clear it then, and hideWhenEmpty puts it back.
    addAction(QString());
    connect(&m_iconAlertTimer, &QTimer::timeout, this, &EventToolBar::OnIconAlertTimeout);
    if (qApp)
        connect(qApp, &QApplication::focusChanged, this, &EventToolBar::onApplicationFocusChanged);
    hide();
    EnsureTypes(kSound, 0, kSoundFile, 2);
    // Only the sound settings are saved. The action and widget items are keyed by addresses, which
    // mean nothing in a later process.
    if (dataSaver) {
        dataSaver->addSavedType(kSound);
        dataSaver->addSavedType(kSoundFile);
    }
}

EventToolBar::~EventToolBar() {
    // The children go after this part of the object; a focus change they cause must not land here.
    if (qApp)
        disconnect(qApp, &QApplication::focusChanged, this, &EventToolBar::onApplicationFocusChanged);
    m_iconAlertTimer.stop();
    if (eventToolBar == this)
        eventToolBar = nullptr;
}

void EventToolBar::AddEvent(QString text, QString icon, QWidget* widget, QString alert, QString soundKey,
                            bool repeat) {
    // Reports that come before the window is initialized are dropped whole, not queued.
    if (!mp_shellWindow || !mp_shellWindow->isInitialized())
        return;
    if (widget)
        TabWidget::MarkTabActivity(widget);

    const bool active = mp_shellWindow->isMainWindowActive();
    if (!active) {
        // Only the first waiting icon starts the one-second timer; later ones join the running
        // cycle, and an equal path is kept once.
        if (m_pendingAlertIcons.empty()) {
            m_cyclePosition = 0;
            m_iconAlertTimer.setInterval(1000);
            m_iconAlertTimer.setSingleShot(false);
            m_iconAlertTimer.start();
        }
        m_pendingAlertIcons.insert(icon);
    }
    // A page on a tab that is not current is not visible, so its events count as out of view even
    // in the active window.
    const bool visible = widget && widget->isVisible();
    if (active && visible) {
        // In view: what waited for it is seen.
        forgetPendingEvents(widget);
        return;
    }
    // A repeatable report that comes again while its event still waits (a user coming online
    // again and again) is that one event: no further button, balloon or sound.
    const EventKey key{widget, text};
    if (repeat && widget && m_pendingEvents.contains(key))
        return;

    // A visible widget in an inactive main window still gets the balloon and the sound, but no
    // button, because of the return after them.
    if (!alert.isEmpty())
        mp_shellWindow->popupAlert(alert);
    if (!soundKey.isEmpty()) {
        QString path = SoundFileOf(soundKey);
        if (path.isEmpty())
            path = SoundFileOf(QStringLiteral("default"));
        if (!path.isEmpty())
            SoundPlayer::Obj()->play(path);
    }
    if (visible || !widget)
        return;
    // Connected here already, because the steps below may return without making a button, and a
    // key left behind by a dead widget could match a new one at the same address.
    if (repeat) {
        m_pendingEvents.insert(key);
        connect(widget, &QObject::destroyed, this, &EventToolBar::onWidgetDestroyed, Qt::UniqueConnection);
    }

    // A plain event adds no second button for its widget; a repeatable one that was not waiting
    // yet gets its own.
    if (d[kWidgetType]->hasItem(AddressOf(widget)).isNotNull() && !repeat)
        return;
    if (m_placeholder) {
        for (QAction* action : actions()) {
            removeAction(action);
            action->deleteLater();
        }
        m_placeholder = false;
    }
    if (PeekGlobal("show_event_buttons").asString() != QLatin1String("yes"))
        return;

    // A single "&" would be taken as a mnemonic and vanish from the text.
    QAction* action = addAction(QIcon(icon), PlainLabel(text));
    // The button's tooltip would otherwise be the text itself, read as markup when it looks so.
    action->setToolTip(PlainToolTip(text));
    connect(action, &QAction::triggered, this, &EventToolBar::onActionTriggered);
    Item widgetItem = d[kWidgetType]->item(AddressOf(widget));
    Item actionItem = d[kActionType]->item(AddressOf(action));
    actionItem += widgetItem;
    m_buttonWidgets.insert(action, widget);
    m_buttonTexts.insert(action, text);
    connect(widget, &QObject::destroyed, this, &EventToolBar::onWidgetDestroyed, Qt::UniqueConnection);
    show();
}

// Deletion is deferred because the call may come from the action's own triggered signal; the hash
// entries go at once, so none outlives its key.
void EventToolBar::takeButton(QAction* ip_action) {
    m_buttonWidgets.remove(ip_action);
    m_buttonTexts.remove(ip_action);
    removeAction(ip_action);
    ip_action->deleteLater();
}

void EventToolBar::forgetPendingEvents(const QObject* ip_widget) {
    for (auto pending = m_pendingEvents.begin(); pending != m_pendingEvents.end();)
        pending = pending->first == ip_widget ? m_pendingEvents.erase(pending) : std::next(pending);
}

void EventToolBar::hideWhenEmpty() {
    // Relies on takeButton: removeAction takes the action off this list at once, although the
    // object is deleted later.
    if (!actions().isEmpty())
        return;
    addAction(QString());
    m_placeholder = true;
    hide();
}

void EventToolBar::RemoveEvents(QWidget* widget) {
    removeEventsOf(widget);
}

void EventToolBar::removeEventsOf(const QObject* ip_widget) {
    forgetPendingEvents(ip_widget);
    Item widgetItem = d[kWidgetType]->hasItem(AddressOf(ip_widget));
    if (widgetItem.isNull())
        return;
    for (Item actionItem : widgetItem.items(kActionType)) {
        takeButton(actionItem.asPtr<QAction>());
        actionItem.remove();
    }
    hideWhenEmpty();
    // Last, since the loop above finds the buttons through this item.
    widgetItem.remove();
}

void EventToolBar::onActionTriggered() {
    if (g_showIsOver)
        return;
    // The clicked button is known only from sender(), so this works only when called by the
    // signal.
    QAction* action = qobject_cast<QAction*>(sender());
    Item actionItem = d[kActionType]->hasItem(AddressOf(action));
    if (!action || actionItem.isNull())
        return;
    Item widgetItem = actionItem.hasItem(kWidgetType);
    // Read before takeButton drops the hash entries; it is null when the widget is already gone.
    const QPointer<QWidget> widget = m_buttonWidgets.value(action);
    m_pendingEvents.remove(EventKey{widget.data(), m_buttonTexts.value(action)});
    takeButton(action);
    hideWhenEmpty();
    actionItem.remove();
    // With two buttons for one widget, the first click leaves the widget item in place for the
    // other button and the second click removes it.
    if (widgetItem.isNotNull() && !widgetItem.isConnected(kActionType))
        widgetItem.remove();
    // Focus moves last, when hashes, store and toolbar agree again, as it can set off further
    // handlers.
    if (widget)
        FocusWidgetAndParents(widget);
}

void EventToolBar::onWidgetDestroyed(QObject* ip_widget) {
    if (g_showIsOver)
        return;
    removeEventsOf(ip_widget);
}

void EventToolBar::OnIconAlertTimeout() {
    if (m_pendingAlertIcons.empty() || !mp_shellWindow)
        return;
    // With two waiting icons, the first two ticks show one each, the third restores the normal
    // icon and the fourth starts over.
    if (m_cyclePosition < static_cast<int>(m_pendingAlertIcons.size())) {
        mp_shellWindow->setApplicationIcon(*std::next(m_pendingAlertIcons.begin(), m_cyclePosition));
        ++m_cyclePosition;
    } else {
        m_cyclePosition = 0;
        mp_shellWindow->resetApplicationIcon();
    }
}

// A focus change ends the blinking only; buttons and pending events stay. The icon is reset
// because the timer may have stopped on an alert icon.
void EventToolBar::onApplicationFocusChanged(QWidget*, QWidget*) {
    if (g_showIsOver)
        return;
    m_pendingAlertIcons.clear();
    m_iconAlertTimer.stop();
    if (mp_shellWindow)
        mp_shellWindow->resetApplicationIcon();
}
