/*
 * Checks that an address turns into plain unsigned decimal text, and that a store Value made from
 * the same pointer holds exactly the same bytes. The two must agree for text from one to find an
 * item keyed by the other.
 */
#include "store/AddressText.h"
#include "store/Value.h"

#include <QtTest>

#include <cstdint>
#include <limits>

class TestAddressText : public QObject {
    Q_OBJECT
private slots:
    void decimal_data() {
        QTest::addColumn<quint64>("address");
        QTest::addColumn<QString>("text");
        QTest::newRow("null") << quint64(0) << "0";
        QTest::newRow("one digit") << quint64(8) << "8";
        QTest::newRow("no leading zeros") << quint64(4096) << "4096";
        QTest::newRow("highest of 32 bits") << quint64(0xFFFFFFFFu) << "4294967295";
        // With 32-bit pointers the cast in decimal() would cut 4294967296 down to 0, so these rows
        // exist only where a pointer holds them.
        if (sizeof(void*) == 8) {
            QTest::newRow("above 32 bits") << quint64(0x100000000ull) << "4294967296";
            // Unsigned: a high half with its top bit set does not read as negative.
            QTest::newRow("highest") << quint64(std::numeric_limits<quint64>::max())
                                     << "18446744073709551615";
        }
    }
    void decimal() {
        QFETCH(quint64, address);
        QFETCH(QString, text);
        // The pointer is made from a bare number and must never be dereferenced.
        const void* object = reinterpret_cast<const void*>(static_cast<std::uintptr_t>(address));
        QCOMPARE(AddressText(object), text);
        // The key a store value makes of the same address.
        QCOMPARE(QString::fromStdString(Value(object).bytes()), text);
    }
};

QTEST_APPLESS_MAIN(TestAddressText)
#include "tst_AddressText.moc"
