// The filter bar of a results tab on its own, over the store: saving and removing a filter from
// one bar shows in every bar, and each bar reports its text again when the saved list changes, so
// that its tab can filter the rows once more where they were filtered by another text.
#include "store/ApplicationData.h"
#include "store/Data.h"
#include "store/ItemSet.h"
#include "store/Type.h"
#include "store/TypeDeclarations.h"
#include "views/search/SearchFilterBar.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

QStringList Entries(SearchFilterBar* ip_bar) {
    QStringList entries;
    auto* box = ip_bar->findChild<QComboBox*>("savedFiltersBox");
    for (int i = 0; i < box->count(); ++i)
        entries << box->itemText(i);
    return entries;
}

QStringList Saved() {
    QStringList keys;
    for (const Item& filter : d["saved_filter"]->items())
        keys << filter.asString();
    return keys;
}

QString ButtonText(SearchFilterBar* ip_bar) {
    return ip_bar->findChild<QPushButton*>("saveFilterButton")->text();
}

void ClickSave(SearchFilterBar* ip_bar) {
    QTest::mouseClick(ip_bar->findChild<QPushButton*>("saveFilterButton"), Qt::LeftButton);
}

} // namespace

class TestSearchFilterBar : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        ApplicationData::CreateApplicationData();
        DeclareType("saved_filter", 0, true);
        m_first.reset(new SearchFilterBar);
        m_second.reset(new SearchFilterBar);
        m_first->init();
        m_second->init();
    }

    void cleanup() {
        d["saved_filter"]->removeAllItems();
        m_first->filterEdit()->clear();
        m_second->filterEdit()->clear();
    }

    void saveThenRemove_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("other"); // what the second bar shows meanwhile
        QTest::newRow("trimmed and lower case") << "  Rain  ISCBR"
                                                << "rain iscbr"
                                                << "RAIN iscbr ";
        QTest::newRow("one word") << "jazz"
                                  << "jazz"
                                  << "jazz";
        QTest::newRow("blanks only") << "   "
                                     << ""
                                     << "";
    }
    void saveThenRemove() {
        QFETCH(QString, typed);
        QFETCH(QString, key);
        QFETCH(QString, other);
        const QStringList heading = Entries(m_first.get());
        QCOMPARE(heading.size(), 1);
        m_first->filterEdit()->setText(typed);
        m_second->filterEdit()->setText(other);
        ClickSave(m_first.get());
        if (key.isEmpty()) {
            QVERIFY(Saved().isEmpty());
            QCOMPARE(Entries(m_second.get()), heading);
            QCOMPARE(ButtonText(m_first.get()), QString("Save Filter"));
            return;
        }
        QCOMPARE(Saved(), QStringList{key});
        QCOMPARE(Entries(m_first.get()), heading + QStringList{key});
        QCOMPARE(Entries(m_second.get()), heading + QStringList{key});
        QCOMPARE(ButtonText(m_first.get()), QString("Remove Filter"));
        QCOMPARE(ButtonText(m_second.get()), QString("Remove Filter"));

        // The second bar removes it for both.
        ClickSave(m_second.get());
        QVERIFY(Saved().isEmpty());
        QCOMPARE(Entries(m_first.get()), heading);
        QCOMPARE(Entries(m_second.get()), heading);
        QCOMPARE(ButtonText(m_first.get()), QString("Save Filter"));
        QCOMPARE(ButtonText(m_second.get()), QString("Save Filter"));
    }

    // A text change is reported once; a change of the saved list reports every bar's text again,
    // unchanged; choosing a saved entry puts it in the edit and reports it.
    void reportsItsText() {
        QSignalSpy second(m_second.get(), &SearchFilterBar::filterChanged);
        m_second->filterEdit()->setText("abc");
        QCOMPARE(second.size(), 1);
        QCOMPARE(second.takeFirst().at(0).toString(), QString("abc"));

        m_first->filterEdit()->setText("Other");
        QCOMPARE(second.size(), 0);
        ClickSave(m_first.get());
        QCOMPARE(second.size(), 1);
        QCOMPARE(second.takeFirst().at(0).toString(), QString("abc"));
        QCOMPARE(m_second->filterEdit()->text(), QString("abc"));

        auto* box = m_second->findChild<QComboBox*>("savedFiltersBox");
        box->setCurrentIndex(1);
        QCOMPARE(second.size(), 1);
        QCOMPARE(second.takeFirst().at(0).toString(), QString("other"));
        QCOMPARE(box->currentIndex(), 0);
        QCOMPARE(ButtonText(m_second.get()), QString("Remove Filter"));

        QSignalSpy help(m_second.get(), &SearchFilterBar::helpRequested);
        QTest::mouseClick(m_second->findChild<QPushButton*>("pushButton"), Qt::LeftButton);
        QCOMPARE(help.size(), 1);
    }

private:
    std::unique_ptr<SearchFilterBar> m_first;
    std::unique_ptr<SearchFilterBar> m_second;
};

QTEST_MAIN(TestSearchFilterBar)
#include "tst_SearchFilterBar.moc"
