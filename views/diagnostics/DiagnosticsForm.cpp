/*
 * Shows log lines in one tab per area and keeps a row for each tracked user, using the store as
 * the index for both. Log passes an entry to the DiagnosticsLog, which holds this form as its
 * display; showLine takes the finished line and finds or makes the tab. A tab or row is tied to
 * its area or user by an item whose value is its address, and m_browsers and m_rows decide which
 * of those addresses may be followed. Construction comes first, then init, which adds the user
 * events, the row type and the toolbar actions.
 */
#include "views/diagnostics/DiagnosticsForm.h"

#include "platform/Dialogs.h"
#include "store/Data.h"
#include "store/DataSaver.h"
#include "store/EventHandler.h"
#include "store/GlobalSettings.h"
#include "store/PathNode.h"
#include "store/PathSubscription.h"
#include "store/TypeDeclarations.h"
#include "ui_DiagnosticsForm.h"
#include "views/diagnostics/DataDialog.h"
#include "views/diagnostics/PlainTextLines.h"
#include "views/diagnostics/TypeNavigatorDialog.h"
#include "widgets/ActionSetToolBar.h"

#include <QTextBrowser>
#include <QTimer>
#include <QTreeWidgetItem>

namespace {

const char kLog[] = "log";
const char kLogWidget[] = "log_widget";
const char kTrackNode[] = "track_user_node";
const char kSet[] = "diagnostics";

// The object whose address the item holds, when it is one of the live ones.
template <class T> T* LiveObject(const Item& i_item, const QSet<const T*>& i_live) {
    if (i_item.isNull())
        return nullptr;
    // The address is only compared with the set, so one that is no longer live gives null without
    // being dereferenced.
    T* object = i_item.asPtr<T>();
    return i_live.contains(object) ? object : nullptr;
}

} // namespace

DiagnosticsForm::DiagnosticsForm(QWidget* parent) : QWidget(parent), mp_ui(new Ui_DiagnosticsForm) {
    mp_ui->setupUi(this);
    mp_ui->trackedUsersTree->setColumnWidth(0, 300);
    mp_ui->trackedUsersTree->setColumnWidth(1, 100);
    diagnosticsForm = this;
    DeclareType(kLog, 0, true);
    DeclareType(kLogWidget, 0, true);
    DeclareRelation(kLog, kLogWidget, One, One);
    mp_log.reset(new DiagnosticsLog(this));
}

DiagnosticsForm::~DiagnosticsForm() {
    if (diagnosticsForm == this)
        diagnosticsForm = nullptr;
    // The handlers point at this form, so they go before the items and members they work with.
    removeDataHandlers();
    // The tabs go with the form; their items would name freed browsers.
    for (const QTextBrowser* browser : m_browsers) {
        Item item = d[kLogWidget]->hasItem(Value(browser));
        item.remove();
    }
    for (const QTreeWidgetItem* row : m_rows) {
        Item item = d[kTrackNode]->hasItem(Value(row));
        item.remove();
    }
}

void DiagnosticsForm::init(ActionSetToolBar* ip_actionBar, DataSaver* ip_saver) {
    mp_saver = ip_saver;
    SubscribeToEdge("user", "is_tracked", ConnectEvent, this, &DiagnosticsForm::OnUserTracked);
    SubscribeToEdge("user", "is_tracked", DisconnectEvent, this, &DiagnosticsForm::OnUserUntracked);
    SubscribeToEdge("user", "is_online", ConnectEvent, this, &DiagnosticsForm::OnUserOnline);
    SubscribeToEdge("user", "is_online", DisconnectEvent, this, &DiagnosticsForm::OnUserOffline);
    // One to One gives a user a single row item, which is why trackedRowOf can find the row from
    // the user alone.
    DeclareType(kTrackNode, 0, true);
    DeclareRelation(kTrackNode, "user", One, One);
    mp_log->init();
    d.addPathEventHandler(
        FollowGlobal("show_diagnostics"),
        new EventHandler<DiagnosticsForm, Item>(this, &DiagnosticsForm::onShowDiagnosticsChanged));
    // The toolbar may be null: logging and user tracking are set up above and do not depend on it.
    if (ip_actionBar) {
        ip_actionBar->addSetAction(kSet, "dump_data", tr("Dump Data"), ":/icons/info_icon", false);
        // Nothing else opens the two inspection windows.
        ip_actionBar->addSetAction(kSet, "show_data", tr("Show Data"), ":/icons/search_icon", false);
        ip_actionBar->addSetAction(kSet, "type_navigator", tr("Type Navigator"), ":/icons/browse_icon",
                                   false);
        ip_actionBar->registerWidget(this, kSet);
        connect(ip_actionBar, &ActionSetToolBar::actionTriggered, this, &DiagnosticsForm::onActionTriggered);
    }
}

void DiagnosticsForm::RegisterLoggableItemType(std::string i_type) {
    mp_log->registerLoggableItemType(i_type);
}

void DiagnosticsForm::Log(QString i_area, int i_level, QString i_text, Item i_item) {
    mp_log->log(i_area, i_level, i_text, i_item);
}

QTabWidget* DiagnosticsForm::pages() const {
    return mp_ui->tabWidget;
}

QTabWidget* DiagnosticsForm::logTabs() const {
    return mp_ui->logTabWidget;
}

QTreeWidget* DiagnosticsForm::trackedUsersTree() const {
    return mp_ui->trackedUsersTree;
}

QTextBrowser* DiagnosticsForm::areaBrowser(const QString& i_area) const {
    return LiveObject(d[kLog]->hasItem(i_area).hasItem(kLogWidget), m_browsers);
}

QTreeWidgetItem* DiagnosticsForm::trackedRowOf(const Item& i_user) const {
    return LiveObject(i_user.hasItem(kTrackNode), m_rows);
}

void DiagnosticsForm::showLine(const QString& i_area, bool, int, const QString&, const QString& i_line) {
    // The first line of an area finds no live browser, so a tab is made, entered in m_browsers and
    // connected to the area's item; the second line reaches the same tab through that connection.
    // Without the entry in m_browsers, LiveObject would reject the address and each line would
    // open another tab.
    Item log = d[kLog]->item(i_area);
    QTextBrowser* browser = LiveObject(log.hasItem(kLogWidget), m_browsers);
    if (!browser) {
        browser = new QTextBrowser(this);
        browser->document()->setMaximumBlockCount(kMaxLinesPerArea);
        m_browsers.insert(browser);
        mp_ui->logTabWidget->addTab(browser, i_area);
        log.connect(d[kLogWidget]->item(Value(browser)));
    }
    AppendPlainLine(browser, i_line);
}

void DiagnosticsForm::onShowDiagnosticsChanged(Item) {
    // The form is the timer's context, so the pending call is dropped if the form is destroyed
    // first.
    QTimer::singleShot(0, this, [this] { mp_log->showKept(); });
}

void DiagnosticsForm::OnUserTracked(Item i_user) {
    // A repeated event for a user who already has a row must not add a second one.
    if (trackedRowOf(i_user))
        return;
    auto* row = new QTreeWidgetItem(mp_ui->trackedUsersTree);
    row->setText(0, i_user.asString());
    // The user may have come online before being tracked, so the first text is read from the
    // store; later changes arrive through setOnlineText.
    row->setText(1, i_user.isConnected("is_online") ? "Online" : "Offline");
    m_rows.insert(row);
    i_user.connect(d[kTrackNode]->item(Value(row)));
}

void DiagnosticsForm::OnUserUntracked(Item i_user) {
    Item node = i_user.hasItem(kTrackNode);
    QTreeWidgetItem* row = LiveObject(node, m_rows);
    if (!row)
        return;
    // The row leaves the set before it is deleted, so no lookup can return a freed row. Deleting
    // it also takes it out of the tree, and its item in the store goes last.
    m_rows.remove(row);
    delete row;
    node.remove();
}

void DiagnosticsForm::setOnlineText(const Item& i_user, bool i_online) {
    // Online events come for untracked users too; they have no row and are passed over.
    if (QTreeWidgetItem* row = trackedRowOf(i_user))
        row->setText(1, i_online ? "Online" : "Offline");
}

void DiagnosticsForm::OnUserOnline(Item i_user) {
    setOnlineText(i_user, true);
}

void DiagnosticsForm::OnUserOffline(Item i_user) {
    setOnlineText(i_user, false);
}

void DiagnosticsForm::onActionTriggered(QWidget* ip_widget, QString i_action) {
    // The signal names the widget whose action was triggered, and those of other widgets are not
    // for this form.
    if (ip_widget != this)
        return;
    if (i_action == "dump_data") {
        dumpData();
    } else if (i_action == "show_data") {
        // The new pointer is not kept here: the calls below go through the global, which has to be
        // set by the time the constructor returns. The form is the parent and so owns the window.
        if (!dataDialog)
            new DataDialog(&d, this);
        dataDialog->show();
        dataDialog->raise();
    } else if (i_action == "type_navigator") {
        // Unlike the store browser, this window also needs init after construction, once per
        // instance.
        if (!typeNavigatorDialog)
            (new TypeNavigatorDialog(this))->init();
        typeNavigatorDialog->show();
        typeNavigatorDialog->raise();
    }
}

void DiagnosticsForm::dumpData() {
    const QString name = Dialogs::Obj()->saveFileName(this, QString(), QString(), QString());
    // An empty name ends the dump with no message.
    if (name.isEmpty())
        return;
    // Without a saver, as before init, the dump is reported as failed.
    if (mp_saver && mp_saver->saveAll(name))
        Dialogs::Obj()->information(this, tr("Data Dump Succeeded"),
                                    tr("Client data successfully dumped to file."));
    else
        Dialogs::Obj()->information(this, tr("Data Dump Failed"), tr("Error dumping client data to file."));
}
