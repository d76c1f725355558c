/*
 * Shows an item's log records as text, each one both in the tab of its area and in "All". The
 * constructor registers for new "item_log" connections and then passes the existing records
 * through OnItemLog, so old and new lines take the same path and look alike.
 */
#include "views/diagnostics/ItemLogDialog.h"

#include "store/Data.h"
#include "store/DiagnosticsLog.h"
#include "store/EventHandler.h"
#include "store/PathNode.h"
#include "ui_ItemLogDialog.h"
#include "views/diagnostics/PlainTextLines.h"

#include <QTextBrowser>

ItemLogDialog::ItemLogDialog(Item i_item, QWidget* parent)
    : QDialog(parent), mp_ui(new Ui_ItemLogDialog), m_item(i_item) {
    mp_ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    PathNode* root = new PathNode(&d, "item_log");
    new PathNode(root, m_item, ConnectEvent);
    d.addPathEventHandler(root, new EventHandler<ItemLogDialog, Item>(this, &ItemLogDialog::OnItemLog));
    // Made before the replay, because OnItemLog appends every line to mp_all without a check.
    mp_all = newBrowser("All");
    for (const Item& record : m_item.items("item_log").sortNumericBy("log_order", true))
        OnItemLog(record);
}

ItemLogDialog::~ItemLogDialog() {
    // The registered handler holds a pointer to this dialog and must not outlive it.
    removeDataHandlers();
}

QTabWidget* ItemLogDialog::logTabs() const {
    return mp_ui->logTabWidget;
}

QTextBrowser* ItemLogDialog::newBrowser(const QString& i_area) {
    auto* browser = new QTextBrowser(this);
    browser->document()->setMaximumBlockCount(kMaxLinesPerTab);
    mp_ui->logTabWidget->addTab(browser, i_area);
    m_areas.insert(i_area, browser);
    return browser;
}

void ItemLogDialog::OnItemLog(Item i_record) {
    const QString area = i_record.hasItem("log_area").asString();
    QTextBrowser* browser = m_areas.value(area);
    // An area's tab appears with its first record, so the tabs stand in the order in which areas
    // first logged.
    if (!browser)
        browser = newBrowser(area);
    const QString line =
        DiagnosticsLog::Line(i_record.hasItem("log_time").asString(), i_record.hasItem("log_level").asInt(),
                             i_record.hasItem("log_text").asString());
    AppendPlainLine(browser, line);
    AppendPlainLine(mp_all, line);
}
