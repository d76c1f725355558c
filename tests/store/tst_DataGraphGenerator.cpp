/*
 * Builds a few related types in the global store and compares the dot file that DataGraphGenerator
 * writes for them byte by byte; a second test makes the writing fail.
 */
#include "store/Data.h"
#include "store/DataGraphGenerator.h"
#include "store/Type.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// The two fallback texts make a failed write and a failed read visible in the comparison.
QByteArray graphOfStore(const QString& i_path) {
    if (!DataGraphGenerator().GenerateGraph(i_path))
        return "not written";
    QFile file(i_path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("not readable");
}
} // namespace

class TestDataGraphGenerator : public QObject {
    Q_OBJECT
private slots:
    void graph();
    void unwritablePath();
};

void TestDataGraphGenerator::graph() {
    QTemporaryDir dir;
    const QString path = dir.filePath("graph.dot");
    d.newType("global", 0, true);
    d.newType("global_value", 2, true);
    d.newType("lonely", 0, true);
    d["global"]->relateToType("global_value", Many, One);
    // "lonely" has no relation yet, so it is left out; it appears below once zeta is related to
    // it.
    QCOMPARE(graphOfStore(path), QByteArray("graph data\n{\n   global -- global_value\n}\n"));

    // Each pair once with the smaller name first, whichever type declared the relation.
    d.newType("zeta", 0, true);
    d.newType("alpha", 0, true);
    d["zeta"]->relateToType("alpha", Many, Many);
    d["zeta"]->relateToType("lonely", One, Many);
    QCOMPARE(
        graphOfStore(path),
        QByteArray("graph data\n{\n   alpha -- zeta\n   global -- global_value\n   lonely -- zeta\n}\n"));
}

void TestDataGraphGenerator::unwritablePath() {
    QTemporaryDir dir;
    // The folder "missing" does not exist, so the file cannot be created.
    QVERIFY(!DataGraphGenerator().GenerateGraph(dir.filePath("missing/graph.dot")));
}

QTEST_GUILESS_MAIN(TestDataGraphGenerator)
#include "tst_DataGraphGenerator.moc"
