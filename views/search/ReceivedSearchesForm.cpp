#include "views/search/ReceivedSearchesForm.h"

#include "shares/SearchParser.h"
#include "shares/SharedFoldersManager.h"
#include "ui_ReceivedSearchesForm.h"
#include "widgets/ActionSetToolBar.h"

#include <QBrush>
#include <QColor>
#include <QItemSelectionModel>
#include <QTreeWidget>

ReceivedSearchesForm* receivedSearchesForm = nullptr;

ReceivedSearchesForm::ReceivedSearchesForm(QWidget* parent)
    : QWidget(parent), ui(new Ui_ReceivedSearchesForm) {
    ui->setupUi(this);
    receivedSearchesForm = this;
    QTreeWidget* list = ui->searchList;
    list->setColumnCount(2);
    list->setColumnWidth(0, 320);
    list->setColumnWidth(1, 50);
    list->setHeaderLabels({tr("Search"), tr("Match")});
    m_paused = false;
    // Due at once and kept running through a burst of one search per turn, so that each turn
    // pays one timer event and not a registration too; it stops at the first turn with nothing.
    m_insertTimer.setInterval(0);
    connect(&m_insertTimer, &QTimer::timeout, this, &ReceivedSearchesForm::insertPending);
}

ReceivedSearchesForm::~ReceivedSearchesForm() {
    delete ui;
    if (receivedSearchesForm == this)
        receivedSearchesForm = nullptr;
}

void ReceivedSearchesForm::init(SharedFoldersManager* ip_shares, ActionSetToolBar* ip_actionBar) {
    mp_actionBar = ip_actionBar;
    if (ip_shares)
        connect(ip_shares, &SharedFoldersManager::searchProcessed, this,
                &ReceivedSearchesForm::OnSearchProcessed);
    if (ip_actionBar) {
        ip_actionBar->addSetAction("received_searches", "pause_unpause", tr("Pause"), ":/icons/pause_icon",
                                   false);
        ip_actionBar->registerWidget(this, "received_searches");
        connect(ip_actionBar, &ActionSetToolBar::actionTriggered, this,
                &ReceivedSearchesForm::onActionTriggered);
    }
}

QTreeWidget* ReceivedSearchesForm::searchList() const {
    return ui->searchList;
}

void ReceivedSearchesForm::OnSearchProcessed(QString i_search, bool i_match) {
    // The engine answers no text past the bound; none is listed either, whoever hands it on.
    if (m_paused || !SearchParser::IsWithinBounds(i_search))
        return;
    m_pending.append({i_search, i_match});
    // Older ones would fall off the list in the same insertion.
    if (m_pending.size() > kMaxRows)
        m_pending.removeFirst();
    if (!m_insertTimer.isActive())
        m_insertTimer.start();
}

void ReceivedSearchesForm::insertPending() {
    if (m_pending.isEmpty()) {
        m_insertTimer.stop();
        return;
    }
    QTreeWidget* list = ui->searchList;
    // Nothing current or selected stays so; clearing that again would only cost the burst.
    if (list->currentItem() || list->selectionModel()->hasSelection())
        list->setCurrentItem(nullptr);
    static const QBrush matchColor(QColor(0, 85, 0));
    QList<QTreeWidgetItem*> rows;
    rows.reserve(m_pending.size());
    // Newest first.
    for (int n = m_pending.size() - 1; n >= 0; --n) {
        auto* row = new QTreeWidgetItem;
        row->setText(0, m_pending.at(n).first);
        if (m_pending.at(n).second) {
            row->setForeground(1, matchColor);
            row->setText(1, tr("Match"));
        }
        rows.append(row);
    }
    m_pending.clear();
    list->insertTopLevelItems(0, rows);
    while (list->topLevelItemCount() > kMaxRows)
        delete list->takeTopLevelItem(list->topLevelItemCount() - 1);
}

void ReceivedSearchesForm::onActionTriggered(QWidget* ip_widget, QString i_action) {
    if (ip_widget != this || i_action != "pause_unpause")
        return;
    m_paused = !m_paused;
    if (mp_actionBar)
        mp_actionBar->setWidgetActionText(this, "pause_unpause", m_paused ? tr("Resume") : tr("Pause"));
}
