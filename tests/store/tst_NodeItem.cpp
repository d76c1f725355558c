#include "store/AddressText.h"
#include "store/Data.h"
#include "store/NodeItem.h"
#include "store/Type.h"
#include "store/TypeDeclarations.h"

#include <QtTest>

// A stand-in for a view's row: only its address matters.
struct Row {
    int unused = 0;
};

class TestNodeItem : public QObject {
    Q_OBJECT
private slots:
    void undeclaredTypeFindsNothing() {
        Row row;
        QVERIFY(!d.hasType("tst_undeclared_node"));
        QVERIFY(NodeItem("tst_undeclared_node", &row).isNull());
        // Asking declares nothing.
        QVERIFY(!d.hasType("tst_undeclared_node"));
    }

    // A node made from the address text, as some views make theirs, is found from the address.
    void foundByAddress() {
        Type* nodes = DeclareType("tst_row_node", 0, true);
        Row first;
        Row second;
        Item made = nodes->newItem(Value(AddressText(&first)));
        QCOMPARE(NodeItem("tst_row_node", &first), made);
        QVERIFY(NodeItem("tst_row_node", &second).isNull());
        made.remove();
        QVERIFY(NodeItem("tst_row_node", &first).isNull());
    }
};

QTEST_APPLESS_MAIN(TestNodeItem)
#include "tst_NodeItem.moc"
