// The rows a results tab shows as batches arrive, over the real engines in this process. One batch
// a turn, the current row and the scroll position stay, and the view shows and draws the rows as a
// whole layout of it does. One batch a turn or all in one, rows open as the tab's states say and the
// view walks the rows the items show. The header shows the order of the tab's sort in either view.
#include "server/Server.h"
#include "shares/SharedFoldersManager.h"
#include "store/Data.h"
#include "store/FileInfo.h"
#include "store/GlobalSettings.h"
#include "store/Type.h"
#include "support/RowsInView.h"
#include "support/TransfersClient.h"
#include "views/search/SearchForm.h"
#include "views/search/SearchResultsForm.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <list>

namespace {

struct Batch {
    QString user;
    QStringList files; // folder, backslash, name
};

QString RowText(const QModelIndex& i_index) {
    auto text = [&](int i_column) { return i_index.sibling(i_index.row(), i_column).data().toString(); };
    return text(0) + "|" + text(3) + "|" + text(4);
}

// Those rows beside the rows the view walks, top to bottom.
bool WalksRowsInView(QTreeWidget* ip_tree) {
    const QStringList inView = RowsInView(ip_tree);
    QStringList walked;
    int first = 0;
    while (first < ip_tree->topLevelItemCount() && ip_tree->isRowHidden(first, QModelIndex()))
        ++first;
    for (QModelIndex row = ip_tree->model()->index(first, 0); row.isValid(); row = ip_tree->indexBelow(row))
        walked << RowText(row);
    return !inView.isEmpty() && walked == inView;
}

void SetOption(SearchResultsForm* ip_tab, const char* i_type, const QString& i_value) {
    Item widget = d["search_results_widget"]->hasItem(Value(SearchResultsForm::widgetKey(ip_tab)));
    widget.disconnect(i_type);
    widget += d[i_type]->item(Value(i_value));
}

// Every row the view shows, with its place and state as the view gives them, top to bottom.
QStringList ShownRows(QTreeWidget* ip_tree) {
    QStringList rows;
    for (QTreeWidgetItemIterator it(ip_tree); *it; ++it) {
        const QRect place = ip_tree->visualItemRect(*it);
        if (place.isValid())
            rows << QString("%1 at %2,%3 %4x%5 open=%6 hidden=%7")
                        .arg(ResultRowText(*it))
                        .arg(place.x())
                        .arg(place.y())
                        .arg(place.width())
                        .arg(place.height())
                        .arg((*it)->isExpanded())
                        .arg((*it)->isHidden());
    }
    return rows;
}

// Empty when the view places and draws its rows as a whole layout of it does; else the first
// difference.
QString DifferenceFromWholeLayout(QTreeWidget* ip_tree) {
    QCoreApplication::processEvents();
    const QStringList shown = ShownRows(ip_tree);
    const QImage drawn = ip_tree->viewport()->grab().toImage();
    emit ip_tree->model()->layoutAboutToBeChanged();
    emit ip_tree->model()->layoutChanged();
    QCoreApplication::processEvents();
    const QStringList whole = ShownRows(ip_tree);
    for (int n = 0; n < qMin(shown.size(), whole.size()); ++n)
        if (shown.at(n) != whole.at(n))
            return QString("row %1: %2, laid out whole: %3").arg(n).arg(shown.at(n), whole.at(n));
    if (shown.size() != whole.size())
        return QString("%1 rows, laid out whole %2").arg(shown.size()).arg(whole.size());
    if (ip_tree->viewport()->grab().toImage() != drawn)
        return QString("drawn otherwise than laid out whole");
    return QString();
}

// Empty when every row below ip_parent is in i_order after its siblings' own order; else the first
// row found before a sibling it should follow.
QString FirstUnordered(QTreeWidgetItem* ip_parent, Qt::SortOrder i_order) {
    for (int n = 0; n < ip_parent->childCount(); ++n) {
        QTreeWidgetItem* row = ip_parent->child(n);
        if (n > 0) {
            const QTreeWidgetItem* before = ip_parent->child(n - 1);
            if (i_order == Qt::AscendingOrder ? *row < *before : *before < *row)
                return ResultRowText(before) + " before " + ResultRowText(row);
        }
        const QString below = FirstUnordered(row, i_order);
        if (!below.isEmpty())
            return below;
    }
    return QString();
}

// Users come back with files in a folder they sent before and in new ones; carol's files all end
// in "odd", dave's folder "Mixed" only partly.
const QList<Batch> kBatches{
    {"alice", {"Music\\One\\a1 even.mp3", "Music\\One\\a2 odd.mp3", "Music\\Two\\a3 even.mp3"}},
    {"bob", {"Share\\Live\\b1 even.mp3", "Share\\Live\\b2 even.mp3"}},
    {"alice", {"Music\\Three\\a4 odd.mp3", "Music\\Three\\a5 even.mp3"}},
    {"carol", {"Jazz\\c1 odd.mp3", "Jazz\\c2 odd.mp3"}},
    {"bob", {"Share\\Live\\b3 odd.mp3", "Share\\Misc\\b4 even.mp3"}},
    {"alice", {"Music\\Two\\a6 even.mp3", "Music\\Four\\a7 odd.mp3", "Music\\One\\a8 even.mp3"}},
    {"dave", {"Mixed\\d1 odd.mp3", "Mixed\\d2 even.mp3", "Other\\d3 odd.mp3"}},
    {"bob", {"Share\\Misc\\b5 odd.mp3", "Share\\Zero\\b6 even.mp3"}},
    {"dave", {"Other\\d4 even.mp3", "Mixed\\d5 odd.mp3"}},
    {"alice", {"Music\\Five\\a9 even.mp3", "Music\\Three\\a10 odd.mp3"}},
};

} // namespace

class TestSearchResultsTree : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        const QString started = m_client.start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        m_client.tabs()->setCurrentWidget(m_client.search());
    }

    void cleanup() { SetGlobal("use_old_style_search_results", "no"); }

    void batches_data() {
        QTest::addColumn<bool>("flat");
        QTest::addColumn<bool>("expandUsers");
        QTest::addColumn<bool>("expandFolders");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<bool>("oneTurn");
        for (const bool oneTurn : {false, true}) {
            const char* turn = oneTurn ? "one turn" : "turn each";
            QTest::addRow("grouped, all open, %s", turn) << false << true << true << QString() << oneTurn;
            QTest::addRow("grouped, folders closed, %s", turn)
                << false << true << false << QString() << oneTurn;
            QTest::addRow("grouped, users closed, %s", turn)
                << false << false << true << QString() << oneTurn;
            QTest::addRow("grouped, filtered, %s", turn)
                << false << true << true << QString("-odd") << oneTurn;
            QTest::addRow("flat, %s", turn) << true << true << true << QString() << oneTurn;
            QTest::addRow("flat, filtered, %s", turn) << true << true << true << QString("-odd") << oneTurn;
        }
    }
    void batches() {
        QFETCH(bool, flat);
        QFETCH(bool, expandUsers);
        QFETCH(bool, expandFolders);
        QFETCH(QString, filter);
        QFETCH(bool, oneTurn);
        SearchResultsForm* tab = open(flat);
        QVERIFY(tab);
        QTreeWidget* tree = tab->searchResults();
        // Short enough to scroll.
        tree->setFixedHeight(120);
        SetOption(tab, "expand_users", expandUsers ? "yes" : "no");
        SetOption(tab, "expand_folders", expandFolders ? "yes" : "no");
        tab->filterEdit()->setText(filter);
        feed(kBatches.at(0));
        QCoreApplication::processEvents();

        QTreeWidgetItem* current = tree->currentItem();
        for (int n = 1; n < kBatches.size(); ++n) {
            const QScrollBar* bar = tree->verticalScrollBar();
            const int position = bar->value();
            feed(kBatches.at(n));
            if (oneTurn)
                continue;
            QCoreApplication::processEvents();
            QCOMPARE(bar->value(), position);
            QCOMPARE(tree->currentItem(), current);
            const QString difference = DifferenceFromWholeLayout(tree);
            QVERIFY2(difference.isEmpty(), qPrintable(QString("batch %1: %2").arg(n).arg(difference)));
            QCoreApplication::processEvents();
            // The current row is a row in the middle, and the view is scrolled to the end.
            current = tree->itemAt(0, tree->viewport()->height() / 2);
            tree->setCurrentItem(current);
            tree->verticalScrollBar()->setValue(tree->verticalScrollBar()->maximum());
        }
        // Rows open as the tab's states say, and the view shows them so.
        for (int u = 0; u < tree->topLevelItemCount() && !flat; ++u) {
            QTreeWidgetItem* user = tree->topLevelItem(u);
            QCOMPARE(user->isExpanded(), expandUsers);
            for (int f = 0; f < user->childCount(); ++f)
                QCOMPARE(user->child(f)->isExpanded(), expandFolders);
        }
        QVERIFY(WalksRowsInView(tree));
        close(tab);
    }

    // After the tab's sort the header shows the column and the order the rows are in, grouped or flat.
    void sortArrow_data() {
        QTest::addColumn<bool>("flat");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("order");
        for (const bool flat : {false, true}) {
            const char* view = flat ? "flat" : "grouped";
            QTest::addRow("%s, Free down", view) << flat << 1 << int(Qt::DescendingOrder);
            QTest::addRow("%s, File up", view) << flat << 4 << int(Qt::AscendingOrder);
            QTest::addRow("%s, User down", view) << flat << 0 << int(Qt::DescendingOrder);
        }
    }
    void sortArrow() {
        QFETCH(bool, flat);
        QFETCH(int, column);
        QFETCH(int, order);
        SearchResultsForm* tab = open(flat);
        QVERIFY(tab);
        QTreeWidget* tree = tab->searchResults();
        for (const Batch& batch : kBatches)
            feed(batch);
        tab->SetSortingParamters(column, Qt::SortOrder(order));
        tab->Sort();
        QCoreApplication::processEvents();
        const QHeaderView* header = tree->header();
        QVERIFY(header->isSortIndicatorShown());
        QCOMPARE(header->sortIndicatorSection(), column);
        QCOMPARE(header->sortIndicatorOrder(), Qt::SortOrder(order));
        const QString unordered = FirstUnordered(tree->invisibleRootItem(), Qt::SortOrder(order));
        QVERIFY2(unordered.isEmpty(), qPrintable(unordered));
        close(tab);
    }

private:
    SearchResultsForm* open(bool i_flat) {
        SetGlobal("use_old_style_search_results", i_flat ? "yes" : "no");
        m_ticket = gp_server->FileSearch("mp3", QString());
        m_client.search()->createSearchForm(m_ticket, "mp3", SearchType::All);
        QTabWidget* tabs = m_client.search()->findChild<QTabWidget*>("searchTabControl");
        return qobject_cast<SearchResultsForm*>(tabs->widget(tabs->count() - 1));
    }

    void close(SearchResultsForm* ip_tab) {
        QTabWidget* tabs = m_client.search()->findChild<QTabWidget*>("searchTabControl");
        emit tabs->tabCloseRequested(tabs->indexOf(ip_tab));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void feed(const Batch& i_batch) {
        std::list<FileInfo> files;
        for (const QString& path : i_batch.files) {
            FileInfo info;
            info.name = ("@@share\\" + path).toStdString();
            info.size = 1000 + files.size();
            files.push_back(info);
        }
        std::list<FileInfo> none;
        sharedFoldersManager->onReceivedSearchResults(i_batch.user, m_ticket, files, none, true, 1024, 0);
    }

    TransfersClient m_client;
    unsigned int m_ticket = 0;
};

QTEST_MAIN(TestSearchResultsTree)
#include "tst_SearchResultsTree.moc"
