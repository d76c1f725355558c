#include "widgets/ActionSetToolBar.h"

#include "platform/UrlOpener.h"
#include "server/LoginPageAddress.h"
#include "server/Server.h"
#include "store/ApplicationData.h"
#include "store/Data.h"
#include "store/GlobalSettings.h"
#include "store/ItemSet.h"
#include "store/Type.h"
#include "widgets/AwayStatus.h"
#include "widgets/ShellWindow.h"
#include "widgets/WidgetResources.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>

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
    return Value(static_cast<unsigned long long>(reinterpret_cast<quintptr>(ip_object)));
}

// A toolbar made again in the same process (as tests do) finds the schema in place.
void EnsureType(const char* i_name, Primacy i_primacy) {
    if (!d.hasType(i_name))
        d.newType(i_name, i_primacy, true);
}

void EnsureRelation(const char* i_first, const char* i_second, OneOrMany i_firstPerSecond,
                    OneOrMany i_secondPerFirst) {
    Type* first = d[i_first];
    if (!first->isRelated(d[i_second]))
        first->relateToType(i_second, i_firstPerSecond, i_secondPerFirst);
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
        EnsureType(name, 0);
    EnsureType(kOrder, 2);
    EnsureType(kWidget, 0);
    EnsureType(kValuePair, 0);
    EnsureType(kKey, 1);
    EnsureType(kValue, 2);
    EnsureType(kColumnPair, 0);
    EnsureType(kColumn, 2);
    EnsureType(kActiveKey, 0);
    EnsureType(kActiveValue, 2);
    EnsureType(kWidgetText, 2);
    EnsureType(kHidden, 2);
    EnsureType(kObject, 1);

    EnsureRelation(kSet, kAction, One, Many);
    EnsureRelation(kAction, kId, Many, One);
    EnsureRelation(kAction, kOrder, Many, One);
    EnsureType(kIcon, 2);
    EnsureRelation(kAction, kIcon, Many, One);
    EnsureType(kText, 2);
    EnsureRelation(kAction, kText, Many, One);
    EnsureType(kNeedsSelection, 2);
    EnsureRelation(kAction, kNeedsSelection, Many, One);
    EnsureRelation(kSet, kWidget, One, Many);
    EnsureRelation(kValuePair, kWidget, Many, One);
    EnsureRelation(kValuePair, kKey, Many, One);
    EnsureRelation(kValuePair, kValue, Many, One);
    EnsureRelation(kColumnPair, kWidget, Many, One);
    EnsureRelation(kColumnPair, kKey, Many, One);
    EnsureRelation(kColumnPair, kColumn, Many, One);
    EnsureRelation(kActiveKey, kActiveValue, Many, One);
    EnsureRelation(kWidgetText, kWidget, Many, Many);
    EnsureRelation(kWidgetText, kId, Many, Many);
    EnsureRelation(kHidden, kWidget, Many, One);
    EnsureRelation(kHidden, kId, Many, One);
    EnsureRelation(kAction, kObject, One, One);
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
    if (!m_initialized || g_showIsOver || m_changing || !ip_widget)
        return;
    m_changing = true;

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
        m_currentWidgetItem = widgetItem;
        changeSet(candidate, widgetItem.hasItem(kSet).asString());
        // Column keys start empty here, so no action carries a row selected in another widget;
        // the fixed keys then apply, the later of two pairs of one key last.
        for (Item pair : InCreationOrder(widgetItem.items(kColumnPair)))
            SetActiveKey(pair.hasItem(kKey), Value(""));
        for (Item pair : InCreationOrder(widgetItem.items(kValuePair)))
            SetActiveKey(pair.hasItem(kKey), pair.hasItem(kValue).value());
        m_changing = false;
        return;
    }

    clear();
    addSupportBrindlexButton();
    m_changing = false;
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
    QWidget* spacer = new QWidget;
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    QPushButton* button = new QPushButton;
    m_supportButton = button;
    if (d.hasType("global"))
        applySupportFace(button);
    button->setFocusPolicy(Qt::NoFocus);
    addWidget(spacer);
    addWidget(button);
    connect(button, &QPushButton::clicked, this, &ActionSetToolBar::onSupportBrindlexButtonClicked);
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
