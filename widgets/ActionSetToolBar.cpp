#include "widgets/ActionSetToolBar.h"

#include "platform/UrlOpener.h"
#include "server/LoginPageAddress.h"
#include "server/Server.h"
#include "store/ApplicationData.h"
#include "store/Data.h"
#include "store/GlobalSettings.h"
#include "store/ItemSet.h"
#include "store/Type.h"
#include "store/TypeDeclarations.h"
#include "widgets/AwayStatus.h"
#include "widgets/FocusHelpers.h"
#include "widgets/ShellWindow.h"
#include "widgets/WidgetResources.h"

#include <QAction>
#include <QActionEvent>
#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QWidgetAction>

#include <algorithm>

ActionSetToolBar* actionBar = nullptr;

namespace {

const char kSet[] = "toolbar_action_set";
const char kAction[] = "toolbar_action";
const char kId[] = "toolbar_action_id";
const char kOrder[] = "toolbar_action_order";
const char kWidget[] = "toolbar_action_widget";
const char kValuePair[] = "action_key_value_pair";
const char kKey[] = "action_key";
const char kValue[] = "action_value";
const char kColumnPair[] = "action_key_column_pair";
const char kColumn[] = "action_column";
const char kActiveKey[] = "active_action_key";
const char kActiveValue[] = "active_action_value";
const char kWidgetText[] = "widget_action_text";
const char kHidden[] = "widget_action_hidden";
const char kObject[] = "toolbar_action_object";
const char kIcon[] = "toolbar_action_icon";
const char kText[] = "toolbar_action_text";
const char kNeedsSelection[] = "needs_list_selection";

const char kAwayIcon[] = ":/icons/away_icon";
const char kOnlineIcon[] = ":/icons/online_icon";
const char kGoldStarIcon[] = ":/icons/gold_star_icon";

// Widgets and actions are recorded by the address of their QObject, which is also the address
// that destroyed() passes.
Value AddressOf(const QObject* ip_object) {
    return Value(ip_object);
}

// Pairs by their automatic numbers, so that of two pairs of one key the later one applies last.
QList<Item> InCreationOrder(const ItemSet& i_items) {
    QList<Item> items(i_items.begin(), i_items.end());
    std::sort(items.begin(), items.end(),
              [](const Item& a, const Item& b) { return a.asUInt64() < b.asUInt64(); });
    return items;
}

void SetActiveKey(Item i_key, const Value& i_value) {
    Item activeKey = d[kActiveKey]->item(i_key.value());
    activeKey += d[kActiveValue]->item(i_value);
}

// Removes the item when nothing holds it any more.
void RemoveIfOrphaned(Item i_item) {
    if (i_item.isNotNull() && i_item.isDisconnectedFromAll())
        i_item.remove();
}

} // namespace

// The spacer between the label and the support button. The set's buttons are the toolbar's own
// children placed over it, row after row, so that they stay the toolbar's buttons for the user
// and for assistive tools; it asks for the height its rows need at its width.
class ActionSetArea : public QWidget {
public:
    explicit ActionSetArea(ActionSetToolBar* ip_bar) : mp_bar(ip_bar) {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // Clicks go to the buttons over it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    QSize sizeHint() const override { return QSize(oneRowWidth(), m_rowsHeight); }
    // One row at the least: the rows that a narrow window needs never make the window taller.
    QSize minimumSizeHint() const override {
        return QSize(widestButton(), mp_bar->setRowsHeight(QWIDGETSIZE_MAX));
    }

    // Asks again for the height the rows need and places the buttons.
    void refresh() {
        const int height = m_laidOut ? mp_bar->setRowsHeight(width()) : mp_bar->setRowsHeight(oneRowWidth());
        if (height != m_rowsHeight) {
            m_rowsHeight = height;
            updateGeometry();
        }
        mp_bar->placeSetButtons();
    }

protected:
    void resizeEvent(QResizeEvent*) override {
        m_laidOut = true;
        refresh();
    }
    void moveEvent(QMoveEvent*) override { mp_bar->placeSetButtons(); }

private:
    int oneRowWidth() const {
        const int spacing = mp_bar->style()->pixelMetric(QStyle::PM_ToolBarItemSpacing, nullptr, mp_bar);
        int width = 0;
        for (QToolButton* button : mp_bar->shownSetButtons())
            width += (width ? spacing : 0) + button->sizeHint().width();
        return width;
    }
    int widestButton() const {
        int widest = 0;
        for (QToolButton* button : mp_bar->shownSetButtons())
            widest = std::max(widest, button->sizeHint().width());
        return widest;
    }

    ActionSetToolBar* mp_bar;
    int m_rowsHeight = 0;
    // Until the toolbar's layout gives it a width, one row is asked for.
    bool m_laidOut = false;
};

ActionSetToolBar::ActionSetToolBar(QWidget* parent) : QToolBar(parent) {
    InitWidgetResources();
    actionBar = this;
    if (qApp)
        connect(qApp, &QApplication::focusChanged, this, &ActionSetToolBar::onApplicationFocusChanged);
    createTypes();
    // Left by an earlier toolbar of this process; their actions are gone.
    d[kObject]->removeAllItems();
    addSupportBrindlexButton();
}

ActionSetToolBar::~ActionSetToolBar() {
    // The children go after this part of the object; a focus change they cause must not land here.
    if (qApp)
        disconnect(qApp, &QApplication::focusChanged, this, &ActionSetToolBar::onApplicationFocusChanged);
    if (actionBar == this)
        actionBar = nullptr;
}

void ActionSetToolBar::createTypes() {
    for (const char* name : {kSet, kAction, kId})
        DeclareType(name, 0, true);
    DeclareType(kOrder, 2, true);
    DeclareType(kWidget, 0, true);
    DeclareType(kValuePair, 0, true);
    DeclareType(kKey, 1, true);
    DeclareType(kValue, 2, true);
    DeclareType(kColumnPair, 0, true);
    DeclareType(kColumn, 2, true);
    DeclareType(kActiveKey, 0, true);
    DeclareType(kActiveValue, 2, true);
    DeclareType(kWidgetText, 2, true);
    DeclareType(kHidden, 2, true);
    DeclareType(kObject, 1, true);

    DeclareRelation(kSet, kAction, One, Many);
    DeclareRelation(kAction, kId, Many, One);
    DeclareRelation(kAction, kOrder, Many, One);
    DeclareType(kIcon, 2, true);
    DeclareRelation(kAction, kIcon, Many, One);
    DeclareType(kText, 2, true);
    DeclareRelation(kAction, kText, Many, One);
    DeclareType(kNeedsSelection, 2, true);
    DeclareRelation(kAction, kNeedsSelection, Many, One);
    DeclareRelation(kSet, kWidget, One, Many);
    DeclareRelation(kValuePair, kWidget, Many, One);
    DeclareRelation(kValuePair, kKey, Many, One);
    DeclareRelation(kValuePair, kValue, Many, One);
    DeclareRelation(kColumnPair, kWidget, Many, One);
    DeclareRelation(kColumnPair, kKey, Many, One);
    DeclareRelation(kColumnPair, kColumn, Many, One);
    DeclareRelation(kActiveKey, kActiveValue, Many, One);
    DeclareRelation(kWidgetText, kWidget, Many, Many);
    DeclareRelation(kWidgetText, kId, Many, Many);
    DeclareRelation(kHidden, kWidget, Many, One);
    DeclareRelation(kHidden, kId, Many, One);
    DeclareRelation(kAction, kObject, One, One);
}

void ActionSetToolBar::init(AwayStatus* ip_awayStatus) {
    if (gp_server)
        connect(gp_server, &Server::ReceivedOwnPrivilegesStatus, this,
                &ActionSetToolBar::onReceivedOwnPrivilegesStatus);
    mp_awayStatus = ip_awayStatus;
    if (ip_awayStatus)
        connect(ip_awayStatus, &AwayStatus::AwaySet, this, &ActionSetToolBar::onAwaySet);
    m_initialized = true;
}

void ActionSetToolBar::addSetAction(QString set, QString key, QString text, QString icon,
                                    bool needsListSelection) {
    Item setItem = d[kSet]->item(set);
    Item action = d[kAction]->newItem();
    setItem += action;
    action += d[kId]->item(key);
    action += d[kIcon]->item(icon);
    action += d[kText]->item(text);
    action += d[kOrder]->item(Value(static_cast<unsigned long long>(m_nextOrder)));
    ++m_nextOrder;
    if (needsListSelection)
        action += d[kNeedsSelection]->globalItem();
}

void ActionSetToolBar::registerWidget(QWidget* widget, QString set) {
    if (!widget)
        return;
    Item setItem = d[kSet]->item(set);
    Item widgetItem = d[kWidget]->item(AddressOf(widget));
    widgetItem += setItem;
    connect(widget, &QObject::destroyed, this, &ActionSetToolBar::onWidgetDestroyed, Qt::UniqueConnection);
}

void ActionSetToolBar::addWidgetKey(QWidget* widget, QString key, QString value) {
    Item widgetItem = d[kWidget]->hasItem(AddressOf(widget));
    if (widgetItem.isNull())
        return;
    Item pair = d[kValuePair]->newItem();
    pair += d[kKey]->item(key);
    pair += d[kValue]->item(value);
    pair += widgetItem;
}

void ActionSetToolBar::addWidgetColumnKey(QWidget* widget, QString key, int column) {
    Item widgetItem = d[kWidget]->hasItem(AddressOf(widget));
    if (widgetItem.isNull())
        return;
    Item pair = d[kColumnPair]->newItem();
    pair += d[kKey]->item(key);
    pair += d[kColumn]->item(column);
    pair += widgetItem;
}

QString ActionSetToolBar::getKey(QString key) {
    return d[kActiveKey]->item(key).hasItem(kActiveValue).asString();
}

QList<QAction*> ActionSetToolBar::shownActions(Item i_key) const {
    QList<QAction*> shown;
    for (Item object : d[kObject]->items())
        if (object.hasItem(kAction).hasItem(kId) == i_key)
            shown << object.asPtr<QAction>();
    return shown;
}

void ActionSetToolBar::setWidgetActionText(QWidget* widget, QString key, QString text) {
    if (g_showIsOver)
        return;
    Item widgetItem = d[kWidget]->hasItem(AddressOf(widget));
    Item keyItem = d[kId]->hasItem(key);
    if (widgetItem.isNull() || keyItem.isNull())
        return;
    Item previous = d.item(widgetItem, keyItem, kWidgetText);
    if (previous.isNotNull())
        previous.disconnect(widgetItem);
    Item textItem = d[kWidgetText]->item(text);
    textItem += widgetItem;
    textItem += keyItem;
    if (widget == m_currentWidget)
        for (QAction* action : shownActions(keyItem))
            action->setText(text);
}

void ActionSetToolBar::setWidgetActionHidden(QWidget* widget, QString key, bool hidden) {
    Item widgetItem = d[kWidget]->hasItem(AddressOf(widget));
    Item keyItem = d[kId]->hasItem(key);
    if (widgetItem.isNull() || keyItem.isNull())
        return;
    Item marker = d.item(widgetItem, keyItem, kHidden);
    const bool current = widget == m_currentWidget;
    if (hidden) {
        if (marker.isNotNull())
            return;
        marker = d[kHidden]->newItem();
        marker += widgetItem;
        marker += keyItem;
        if (current)
            for (QAction* action : shownActions(keyItem))
                action->setVisible(false);
    } else if (marker.isNotNull()) {
        // Shown again at the next rebuild for the widget.
        marker.remove();
    } else if (current) {
        for (QAction* action : shownActions(keyItem))
            action->setVisible(true);
    }
}

void ActionSetToolBar::onApplicationFocusChanged(QWidget*, QWidget* ip_widget) {
    if (!m_initialized || g_showIsOver || m_changing)
        return;
    // No window has the focus, as when a dialog closes without a window manager to activate the
    // window below: the toolbar's window shows what its own focus widget stands for. Looked at
    // once the change is over, since a window that is going away or another window taking the
    // focus passes through here too.
    if (!ip_widget) {
        QTimer::singleShot(0, this, [this] {
            if (QApplication::focusWidget() || window() == this || !window()->isVisible())
                return;
            if (QWidget* focus = window()->focusWidget())
                onApplicationFocusChanged(nullptr, focus);
        });
        return;
    }
    m_changing = true;
    watchPagesAround(ip_widget);

    QWidget* widget = ip_widget;
    for (;;) {
        QTabWidget* tabs = qobject_cast<QTabWidget*>(widget);
        if (!tabs && qobject_cast<QTabBar*>(widget))
            tabs = qobject_cast<QTabWidget*>(widget->parent());
        if (!tabs || !tabs->currentWidget())
            break;
        widget = tabs->currentWidget();
    }

    m_currentTree = nullptr;
    m_treeFound = false;
    for (QWidget* candidate = widget; candidate; candidate = candidate->parentWidget()) {
        Item widgetItem = d[kWidget]->hasItem(AddressOf(candidate));
        if (!m_treeFound) {
            if (QTreeWidget* tree = qobject_cast<QTreeWidget*>(candidate)) {
                m_currentTree = tree;
                m_treeFound = true;
            }
        }
        if (widgetItem.isNull())
            continue;
        showSetOf(candidate, widgetItem);
        m_changing = false;
        return;
    }

    // The focus is on the page but in none of its registered widgets (its tab, a button beside
    // them): the page's actions show all the same.
    m_currentTree = nullptr;
    m_treeFound = false;
    if (QWidget* registered = shownOnPage(widget)) {
        if (QTreeWidget* tree = qobject_cast<QTreeWidget*>(registered)) {
            m_currentTree = tree;
            m_treeFound = true;
        }
        showSetOf(registered, d[kWidget]->hasItem(AddressOf(registered)));
        m_changing = false;
        return;
    }

    clear();
    addSupportBrindlexButton();
    m_changing = false;
}

void ActionSetToolBar::watchPagesAround(QWidget* ip_widget) {
    if (ip_widget->window() != window())
        return;
    for (QWidget* widget = ip_widget; widget; widget = widget->parentWidget()) {
        QTabWidget* tabs = qobject_cast<QTabWidget*>(widget);
        if (!tabs && qobject_cast<QTabBar*>(widget))
            tabs = qobject_cast<QTabWidget*>(widget->parentWidget());
        if (tabs)
            connect(tabs, &QTabWidget::currentChanged, this, &ActionSetToolBar::onShownPageChanged,
                    Qt::UniqueConnection);
    }
}

void ActionSetToolBar::onShownPageChanged() {
    if (QWidget* focus = QApplication::focusWidget())
        onApplicationFocusChanged(nullptr, focus);
}

void ActionSetToolBar::showSetOf(QWidget* ip_registered, Item i_widgetItem) {
    m_currentWidgetItem = i_widgetItem;
    changeSet(ip_registered, i_widgetItem.hasItem(kSet).asString());
    // Column keys start empty here, so no action carries a row selected in another widget;
    // the fixed keys then apply, the later of two pairs of one key last.
    for (Item pair : InCreationOrder(i_widgetItem.items(kColumnPair)))
        SetActiveKey(pair.hasItem(kKey), Value(""));
    for (Item pair : InCreationOrder(i_widgetItem.items(kValuePair)))
        SetActiveKey(pair.hasItem(kKey), pair.hasItem(kValue).value());
}

QWidget* ActionSetToolBar::shownOnPage(QWidget* ip_widget) const {
    // Only pages of the toolbar's own window: a dialog's widgets stand for nothing there.
    if (!ip_widget || ip_widget->window() != window() || window() == this)
        return nullptr;
    const QList<QPair<QTabWidget*, int>> pages = EnclosingTabPages(ip_widget);
    if (pages.isEmpty())
        return nullptr;
    QWidget* page = pages.first().first->widget(pages.first().second);
    if (!page || !page->isVisible())
        return nullptr;
    // The toolkit lists children depth first, in their order: the first registered widget shown.
    for (QWidget* candidate : page->findChildren<QWidget*>())
        if (candidate->isVisible() && d[kWidget]->hasItem(AddressOf(candidate)).isNotNull())
            return candidate;
    return nullptr;
}

void ActionSetToolBar::changeSet(QWidget* widget, QString set) {
    if (set == m_currentSet && widget == m_currentWidget)
        return;
    clear();
    m_currentSet = set;
    m_currentWidget = widget;
    mp_currentWidgetObject = widget;

    Item widgetItem = d[kWidget]->hasItem(AddressOf(widget));
    Item setItem = d[kSet]->hasItem(set);
    if (setItem.isNotNull()) {
        for (Item action : setItem.items(kAction).sortNumericBy(kOrder, true)) {
            Item key = action.hasItem(kId);
            QString text = action.hasItem(kText).asString();
            Item override = d.item(widgetItem, key, kWidgetText);
            if (override.isNotNull())
                text = override.asString();
            QAction* toolAction = addAction(QIcon(action.hasItem(kIcon).asString()), text);
            if (d.item(widgetItem, key, kHidden).isNotNull())
                toolAction->setVisible(false);
            connect(toolAction, &QAction::triggered, this, &ActionSetToolBar::onActionTriggered);
            action += d[kObject]->item(AddressOf(toolAction));
        }
    }
    addSupportBrindlexButton();
}

void ActionSetToolBar::clear() {
    m_currentSet = QLatin1String("");
    d[kObject]->removeAllItems();
    // Deleted by the event loop: a triggering action may still be delivering its signal.
    for (QAction* action : actions()) {
        removeAction(action);
        action->deleteLater();
    }

    QPushButton* status = new QPushButton;
    m_statusButton = status;
    setStatusFace(mp_awayStatus && mp_awayStatus->IsAway());
    status->setFocusPolicy(Qt::NoFocus);
    addWidget(status);
    addWidget(new QLabel(QStringLiteral(" ")));
    connect(status, &QPushButton::clicked, this, &ActionSetToolBar::onStatusButtonClicked);
}

void ActionSetToolBar::addSupportBrindlexButton() {
    ActionSetArea* spacer = new ActionSetArea(this);
    m_area = spacer;
    QPushButton* button = new QPushButton;
    m_supportButton = button;
    if (d.hasType("global"))
        applySupportFace(button);
    button->setFocusPolicy(Qt::NoFocus);
    addWidget(spacer);
    // Under the set's buttons, which it holds no part of.
    spacer->lower();
    addWidget(button);
    connect(button, &QPushButton::clicked, this, &ActionSetToolBar::onSupportBrindlexButtonClicked);
    spacer->refresh();
}

QWidget* ActionSetToolBar::widgetForAction(QAction* action) const {
    if (QToolButton* button = m_setButtons.value(action))
        return button;
    return QToolBar::widgetForAction(action);
}

void ActionSetToolBar::actionEvent(QActionEvent* event) {
    QAction* action = event->action();
    // The fixed buttons, the label and the spacer stay in the toolbar's own layout.
    if (qobject_cast<QWidgetAction*>(action)) {
        QToolBar::actionEvent(event);
        return;
    }
    switch (event->type()) {
    case QEvent::ActionAdded: {
        // As the toolbar makes its own buttons.
        QToolButton* button = new QToolButton(this);
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setIconSize(iconSize());
        button->setToolButtonStyle(toolButtonStyle());
        connect(this, &QToolBar::iconSizeChanged, button, &QToolButton::setIconSize);
        connect(this, &QToolBar::toolButtonStyleChanged, button, &QToolButton::setToolButtonStyle);
        button->setDefaultAction(action);
        connect(button, &QToolButton::triggered, this, &QToolBar::actionTriggered);
        button->setVisible(action->isVisible());
        m_setButtons.insert(action, button);
        break;
    }
    case QEvent::ActionChanged:
        if (QToolButton* button = m_setButtons.value(action))
            button->setVisible(action->isVisible());
        break;
    case QEvent::ActionRemoved:
        // A clicked button may still be delivering its click.
        if (QToolButton* button = m_setButtons.take(action)) {
            button->hide();
            button->deleteLater();
        }
        break;
    default:
        break;
    }
    // After the button has taken the action's new text: the buttons learn of a change after the
    // toolbar does.
    if (m_placingPending)
        return;
    m_placingPending = true;
    QTimer::singleShot(0, this, [this] {
        m_placingPending = false;
        if (m_area)
            m_area->refresh();
    });
}

QList<QToolButton*> ActionSetToolBar::shownSetButtons() const {
    QList<QToolButton*> shown;
    for (QAction* action : actions())
        if (QToolButton* button = m_setButtons.value(action))
            if (action->isVisible())
                shown << button;
    return shown;
}

int ActionSetToolBar::setRowsHeight(int i_width) const {
    const QList<QToolButton*> buttons = shownSetButtons();
    if (buttons.isEmpty())
        return 0;
    const int spacing = style()->pixelMetric(QStyle::PM_ToolBarItemSpacing, nullptr, this);
    int rows = 1, x = 0, rowHeight = 0;
    for (QToolButton* button : buttons) {
        const QSize size = button->sizeHint();
        rowHeight = std::max(rowHeight, size.height());
        if (x > 0 && x + size.width() > i_width) {
            ++rows;
            x = 0;
        }
        x += size.width() + spacing;
    }
    return rows * rowHeight + (rows - 1) * spacing;
}

void ActionSetToolBar::placeSetButtons() {
    if (!m_area)
        return;
    const QRect area = m_area->geometry();
    const QList<QToolButton*> buttons = shownSetButtons();
    const int spacing = style()->pixelMetric(QStyle::PM_ToolBarItemSpacing, nullptr, this);
    int rowHeight = 0;
    for (QToolButton* button : buttons)
        rowHeight = std::max(rowHeight, button->sizeHint().height());
    const int top = area.top() + std::max(0, (area.height() - setRowsHeight(area.width())) / 2);
    int x = 0, y = top;
    for (QToolButton* button : buttons) {
        const QSize size = button->sizeHint();
        if (x > 0 && x + size.width() > area.width()) {
            x = 0;
            y += rowHeight + spacing;
        }
        button->setGeometry(area.left() + x, y, size.width(), rowHeight);
        x += size.width() + spacing;
    }
}

void ActionSetToolBar::applySupportFace(QPushButton* ip_button) {
    const int seconds = PeekGlobal("privileges_time_left").asInt();
    if (PeekGlobal("is_supporter").asString() == QLatin1String("yes")) {
        ip_button->setIcon(QIcon(kGoldStarIcon));
        ip_button->setToolTip(tr("Thank you for supporting Brindlex!"));
    } else {
        ip_button->setText(tr("Support Brindlex!"));
    }
    // Rounded to the nearest whole day, half a day up; in 64 bits so no value wraps.
    if (seconds > 0)
        ip_button->setText(tr("%1 Days Left").arg((static_cast<qint64>(seconds) + 43200) / 86400));
}

void ActionSetToolBar::setStatusFace(bool i_away) {
    if (!m_statusButton)
        return;
    m_statusButton->setIcon(QIcon(i_away ? kAwayIcon : kOnlineIcon));
    m_statusButton->setText(i_away ? tr("Away") : tr("Available"));
}

void ActionSetToolBar::onActionTriggered(bool) {
    QAction* action = qobject_cast<QAction*>(sender());
    // The widget the set was shown for may be gone by now.
    if (!action || !m_currentWidget)
        return;
    Item actionItem = d[kObject]->hasItem(AddressOf(action)).hasItem(kAction);
    if (actionItem.isNull())
        return;
    if (m_treeFound) {
        // A tree destroyed since the focus change counts as one without a selection.
        const QList<QTreeWidgetItem*> selected =
            m_currentTree ? m_currentTree->selectedItems() : QList<QTreeWidgetItem*>();
        if (selected.isEmpty()) {
            if (actionItem.isConnected(kNeedsSelection))
                return;
        } else {
            QTreeWidgetItem* first = selected.first();
            for (Item pair : InCreationOrder(m_currentWidgetItem.items(kColumnPair))) {
                const int column = pair.hasItem(kColumn).asInt();
                SetActiveKey(pair.hasItem(kKey), Value(first->data(column, Qt::DisplayRole).toString()));
            }
        }
    }
    emit actionTriggered(m_currentWidget, actionItem.hasItem(kId).asString());
}

void ActionSetToolBar::onSupportBrindlexButtonClicked() {
    UrlOpener::Obj()->open(LoginPageAddress(PeekGlobal("username").asString()));
}

void ActionSetToolBar::onReceivedOwnPrivilegesStatus(int) {
    if (m_supportButton && d.hasType("global"))
        applySupportFace(m_supportButton);
}

void ActionSetToolBar::onStatusButtonClicked() {
    if (mp_awayStatus)
        mp_awayStatus->SetAway(!mp_awayStatus->IsAway());
}

void ActionSetToolBar::onAwaySet(bool i_away) {
    setStatusFace(i_away);
    if (!gp_server || !gp_server->isConnected() || !mp_shellWindow)
        return;
    if (!i_away)
        mp_shellWindow->setApplicationIcon(kOnlineIcon);
    else if (PeekGlobal("show_away_status_in_application_icon").asString() == QLatin1String("yes"))
        mp_shellWindow->setApplicationIcon(kAwayIcon);
}

void ActionSetToolBar::onWidgetDestroyed(QObject* ip_object) {
    if (g_showIsOver)
        return;
    // By address only: the widget part of the object is gone by now.
    Item widgetItem = d[kWidget]->hasItem(AddressOf(ip_object));
    if (widgetItem.isNotNull())
        forgetWidget(widgetItem);
    if (ip_object != mp_currentWidgetObject)
        return;
    mp_currentWidgetObject = nullptr;
    m_currentWidget = nullptr;
    clear();
    addSupportBrindlexButton();
}

void ActionSetToolBar::forgetWidget(Item i_widgetItem) {
    if (i_widgetItem == m_currentWidgetItem)
        m_currentWidgetItem = Item();
    for (Item pair : i_widgetItem.items(kValuePair)) {
        Item value = pair.hasItem(kValue);
        pair.remove();
        RemoveIfOrphaned(value);
    }
    for (Item pair : i_widgetItem.items(kColumnPair)) {
        Item column = pair.hasItem(kColumn);
        pair.remove();
        RemoveIfOrphaned(column);
    }
    i_widgetItem.items(kHidden).remove();
    const ItemSet texts = i_widgetItem.items(kWidgetText);
    i_widgetItem.remove();
    // A text that no widget uses any more serves nothing.
    for (Item text : texts)
        if (!text.isConnected(kWidget))
            text.remove();
}
