#pragma once

#include "store/Item.h"
#include "widgets/AwayStatus.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QToolBar>

class QAction;
class QActionEvent;
class QObject;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QWidget;
class ActionSetArea;
class ShellWindow;

// The main window's toolbar whose actions follow the keyboard focus. Forms describe named action
// sets, register their widgets with a set and handle actionTriggered; the toolbar shows the set of
// the innermost registered widget around the focus and passes, with each triggered action, the
// key values the widget defined (read with getKey). Its two fixed buttons show and toggle the away
// status and open the support page. All bookkeeping is in the item store, never saved.
class ActionSetToolBar : public QToolBar {
    Q_OBJECT
public:
    explicit ActionSetToolBar(QWidget* parent = nullptr);
    ~ActionSetToolBar() override;

    // Once, after the server connection exists and before forms register: follows the privileges
    // the server reports and the away status, and from then on the focus.
    void init(AwayStatus* ip_awayStatus);
    // The main window, for the application icon; without one the icon is left alone.
    void setShellWindow(ShellWindow* ip_window) { mp_shellWindow = ip_window; }

    void addSetAction(QString set, QString key, QString text, QString icon, bool needsListSelection);
    void registerWidget(QWidget* widget, QString set);
    // Both are ignored for a widget that is not registered.
    void addWidgetKey(QWidget* widget, QString key, QString value);
    void addWidgetColumnKey(QWidget* widget, QString key, int column);
    QString getKey(QString key);
    // Both are ignored for a widget that is not registered or a key no set has.
    void setWidgetActionText(QWidget* widget, QString key, QString text);
    void setWidgetActionHidden(QWidget* widget, QString key, bool hidden);

    void clear();
    void changeSet(QWidget* widget, QString set);
    void addSupportBrindlexButton();

    // The button that shows an action, whether the toolbar's own layout or the set's rows hold it.
    QWidget* widgetForAction(QAction* action) const;

signals:
    void actionTriggered(QWidget* ip_widget, QString i_action);

public slots:
    void onActionTriggered(bool);
    void onApplicationFocusChanged(QWidget* ip_oldWidget, QWidget* ip_widget);
    void onSupportBrindlexButtonClicked();
    void onReceivedOwnPrivilegesStatus(int i_seconds);
    void onWidgetDestroyed(QObject* ip_object);
    void onStatusButtonClicked();
    void onAwaySet(bool i_away);

private slots:
    // A tab widget around the focus shows another page while the focus stays where it was.
    void onShownPageChanged();

protected:
    // The set's actions are laid out in rows of their own, so that none goes behind an extension
    // button when the window is narrower than the set; the fixed buttons stay with the toolbar.
    void actionEvent(QActionEvent* event) override;

private:
    friend class ActionSetArea;

    void createTypes();
    // The registered widget that stands for the page around ip_widget when no registered widget
    // holds the focus: the first one shown on the innermost page of the toolbar's window.
    QWidget* shownOnPage(QWidget* ip_widget) const;
    void showSetOf(QWidget* ip_registered, Item i_widgetItem);
    // Follows the page changes of the tab widgets the focus is in or on.
    void watchPagesAround(QWidget* ip_widget);
    QList<QToolButton*> shownSetButtons() const;
    // Rows needed for the set's buttons in that width, and their height with the spacing.
    int setRowsHeight(int i_width) const;
    void placeSetButtons();
    void applySupportFace(QPushButton* ip_button);
    void setStatusFace(bool i_away);
    // The toolbar actions now shown whose action has the key.
    QList<QAction*> shownActions(Item i_key) const;
    // Drops everything the store holds for a registered widget that is gone.
    void forgetWidget(Item i_widgetItem);

    QString m_currentSet;
    Item m_currentWidgetItem;
    // The tree whose selection feeds the actions; m_treeFound tells a tree that was found at the
    // last focus change but has gone since from no tree at all.
    QPointer<QTreeWidget> m_currentTree;
    bool m_treeFound = false;
    QPointer<QWidget> m_currentWidget;
    // The address of the registered widget last shown, for matching only: at destroyed() its
    // widget part is gone and the QPointer above is already null.
    const QObject* mp_currentWidgetObject = nullptr;
    quint64 m_nextOrder = 0;
    bool m_changing = false;
    QPointer<QPushButton> m_supportButton;
    // The space between the label and the support button, where the set's rows go.
    QPointer<ActionSetArea> m_area;
    QHash<QAction*, QPointer<QToolButton>> m_setButtons;
    bool m_placingPending = false;
    QPointer<QPushButton> m_statusButton;
    bool m_initialized = false;
    QPointer<AwayStatus> mp_awayStatus;
    ShellWindow* mp_shellWindow = nullptr;
};

// The one toolbar, set by its constructor.
extern ActionSetToolBar* actionBar;
