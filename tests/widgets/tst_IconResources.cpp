// Every icon the code names is among the resources: a name without its file draws a blank button.
#include "widgets/WidgetResources.h"

#include <QDirIterator>
#include <QFile>
#include <QIcon>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

class TestIconResources : public QObject {
    Q_OBJECT

    // The ":/icons/..." names in the sources of the client (tests and build folders left out).
    static QMap<QString, QString> NamedIcons(const QString& i_root) {
        static const QRegularExpression name(QStringLiteral(":/icons/[A-Za-z0-9_]+"));
        QMap<QString, QString> found;
        for (const char* folder :
             {"app", "platform", "peer", "server", "shares", "store", "transfers", "views", "widgets"}) {
            QDirIterator files(i_root + "/" + folder, {"*.cpp", "*.h", "*.ui"}, QDir::Files,
                               QDirIterator::Subdirectories);
            while (files.hasNext()) {
                QFile file(files.next());
                if (!file.open(QIODevice::ReadOnly))
                    continue;
                const QString text = QString::fromUtf8(file.readAll());
                auto matches = name.globalMatch(text);
                while (matches.hasNext())
                    found.insert(matches.next().captured(0), file.fileName().mid(i_root.size() + 1));
            }
        }
        return found;
    }

private slots:
    void initTestCase() { InitWidgetResources(); }

    void everyNamedIconExists() {
        const QString root = qEnvironmentVariable("BRINDLEX_SOURCE_DIR");
        if (root.isEmpty())
            QSKIP("BRINDLEX_SOURCE_DIR is not set (the test is run by CTest)");
        const QMap<QString, QString> named = NamedIcons(root);
        // The transfers view alone names a dozen; an empty scan means the scan is broken.
        QVERIFY2(named.size() >= 10, qPrintable(QString::number(named.size())));
        QStringList missing;
        for (auto it = named.begin(); it != named.end(); ++it)
            if (!QFile::exists(it.key()) || QIcon(it.key()).pixmap(16, 16).isNull())
                missing << it.key() + " (" + it.value() + ")";
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(", ")));
    }

    // The check above can fail: a name that no resource has is reported missing.
    void aMissingNameIsSeen() {
        QVERIFY(QFile::exists(":/icons/download_icon"));
        QVERIFY(!QFile::exists(":/icons/no_such_icon"));
    }
};

QTEST_MAIN(TestIconResources)
#include "tst_IconResources.moc"
