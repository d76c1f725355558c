/*
 * Sends real key clicks to a three-row tree and checks that a KeyPressed listener runs before the
 * tree acts on the key.
 */
#include "widgets/TreeWidget.h"

#include <QKeyEvent>
#include <QtTest>

class TestTreeWidget : public QObject {
    Q_OBJECT
private slots:
    void keyPressReportedBeforeDefaultHandling() {
        TreeWidget tree;
        for (const char* name : {"one", "two", "three"})
            new QTreeWidgetItem(&tree, QStringList{name});
        tree.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tree));
        tree.setCurrentItem(tree.topLevelItem(0));
        QStringList seen;
        connect(&tree, &TreeWidget::KeyPressed, [&](QKeyEvent* ip_event) {
            seen << QString("%1 at %2")
                        .arg(ip_event->key() == Qt::Key_Down ? "down" : "other")
                        .arg(tree.currentItem()->text(0));
            ip_event->accept(); // cannot stop the tree's own handling
        });
        QTest::keyClick(&tree, Qt::Key_Down);
        QTest::keyClick(&tree, Qt::Key_Delete);
        // The Down is recorded while "one" is still current. The Delete finds "two", so the tree
        // did move in between, although the listener had accepted the event.
        QCOMPARE(seen, (QStringList{"down at one", "other at two"}));
        QCOMPARE(tree.currentItem()->text(0), QString("two"));
    }
};

QTEST_MAIN(TestTreeWidget)
#include "tst_TreeWidget.moc"
