// The code reaches the toolkit through its public interface only: a point release may change
// anything behind it without a compile error. Every source and build file of the project is read,
// and each use of the toolkit's internals is named with its file and line.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

#include <vector>

namespace {

// Every top-level folder of the source root holds code or build files, except hidden ones and
// build trees.
bool IsSourceFolder(const QFileInfo& i_folder) {
    return !i_folder.fileName().startsWith(QLatin1Char('.')) &&
           !QFileInfo::exists(i_folder.filePath() + QStringLiteral("/CMakeCache.txt"));
}

struct Pattern {
    const char* what;
    QRegularExpression expression;
    // Read in build files instead of code.
    bool inBuildFiles;
};

// Each pattern is written so that this file, which is read too, does not match it.
const std::vector<Pattern>& Patterns() {
    static const std::vector<Pattern> patterns{
        {"an include of a private header",
         QRegularExpression(QStringLiteral("^[ \\t]*#[ \\t]*include[ \\t]*[<\"][^>\"\\n]*_p\\.h[>\"]"),
                            QRegularExpression::MultilineOption),
         false},
        {"a private class of the toolkit", QRegularExpression(QStringLiteral("\\bQ\\w*Private\\b")), false},
        {"the toolkit's private-data accessors",
         QRegularExpression(QStringLiteral("\\b(Q_D|Q_Q|d_func|q_func)[ \\t]*\\(")), false},
        {"an explicit instantiation taking a member's address",
         QRegularExpression(QStringLiteral(
             "\\btemplate\\s+(struct|class)\\s+[\\w:]+\\s*<[^;{}>]*&\\s*\\w+(\\s*::\\s*~?\\w+)+")),
         false},
        {"a member pointer taken through another class to reach a protected member",
         QRegularExpression(QStringLiteral("(->|\\.)\\*\\s*&\\s*\\w+(\\s*::\\s*\\w+)+")), false},
        {"a private module of the toolkit",
         QRegularExpression(QStringLiteral("\\bQt\\d*::\\w*Private\\b|_PRIVATE_INCLUDE_DIRS\\b")), true},
    };
    return patterns;
}

bool IsBuildFile(const QString& i_name) {
    return i_name == QLatin1String("CMakeLists.txt") || i_name.endsWith(QLatin1String(".cmake"));
}

bool IsCode(const QString& i_name) {
    static const QStringList suffixes{".cpp", ".h", ".hpp", ".cc", ".cxx", ".c", ".inc"};
    for (const QString& suffix : suffixes)
        if (i_name.endsWith(suffix))
            return true;
    return false;
}

// "name:line: what" for each use of the toolkit's internals in i_text, the text of file i_name.
QStringList Offences(const QString& i_name, const QString& i_text) {
    const QString file = QFileInfo(i_name).fileName();
    const bool buildFile = IsBuildFile(file);
    QStringList found;
    for (const Pattern& pattern : Patterns()) {
        if (pattern.inBuildFiles != buildFile)
            continue;
        QRegularExpressionMatchIterator it = pattern.expression.globalMatch(i_text);
        while (it.hasNext()) {
            const QRegularExpressionMatch match = it.next();
            const int line = i_text.leftRef(match.capturedStart()).count(QLatin1Char('\n')) + 1;
            found << QString("%1:%2: %3: %4")
                         .arg(i_name)
                         .arg(line)
                         .arg(pattern.what, match.captured().trimmed());
        }
    }
    return found;
}

} // namespace

class TestPublicInterfaceOnly : public QObject {
    Q_OBJECT

private slots:
    // The matcher on small texts: each kind of use is found on its line, and the public forms
    // that resemble them are not.
    void matcher_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("line");
        // Pieces joined at run time, so that this file holds none of the forms whole.
        const QString hash = "#";
        const QString amp = "&";
        QTest::newRow("private include") << "a.cpp" << hash + "include <QtWidgets/private/qtreeview_p.h>\n"
                                         << 1;
        QTest::newRow("private include, quoted, indented")
            << "a.h"
            << "\n\n  " + hash + " include \"private/qobject_p.h\"\n"
            << 3;
        QTest::newRow("private class")
            << "a.cpp"
            << "int x;\nauto* d = static_cast<QTreeView" + QString("Private*>(p);\n") << 2;
        QTest::newRow("private base") << "a.cpp"
                                      << "QObject" + QString("Private::get(this);\n") << 1;
        QTest::newRow("private data macro") << "a.cpp"
                                            << "void f() {\n    Q_" + QString("D(QWidget);\n}\n") << 2;
        QTest::newRow("private data call") << "a.cpp"
                                           << "auto* p = w->d_" + QString("func();\n") << 1;
        QTest::newRow("member address instantiation")
            << "a.cpp"
            << "template " + QString("struct Access<") + amp + "QTreeWidgetItem::children>;\n"
            << 1;
        QTest::newRow("member address instantiation over lines")
            << "a.cpp"
            << "\ntemplate " + QString("class Grab<\n    ") + amp + "QObject::d_ptr>;\n"
            << 2;
        QTest::newRow("protected member through a derived class")
            << "a.cpp"
            << "x;\nreturn (model->*" + amp + "Calls::persistentIndexList)();\n"
            << 2;
        QTest::newRow("private module")
            << "CMakeLists.txt"
            << "project(x)\ntarget_link_libraries(a PRIVATE Qt5::" + QString("WidgetsPrivate)\n") << 2;
        QTest::newRow("private module, core") << "cmake/Deps.cmake"
                                              << "link(Qt5::" + QString("CorePrivate)\n") << 1;
        QTest::newRow("private include folders")
            << "CMakeLists.txt"
            << "include_directories(${Qt5Widgets_" + QString("PRIVATE_INCLUDE_DIRS})\n") << 1;
        // Public forms: no use.
        QTest::newRow("public include")
            << "a.cpp" << hash + "include <QTreeWidget>\n" + hash + "include \"map_p.hpp\"\n"
            << 0;
        QTest::newRow("private signal tag") << "a.h"
                                            << "void changed(QPrivateSignal);\n"
                                            << 0;
        QTest::newRow("explicit instantiation of a type")
            << "a.cpp"
            << "template " + QString("class QList<int>;\n") << 0;
        QTest::newRow("own member pointer") << "a.cpp"
                                            << "auto m = &Form::onClicked;\n(this->*m)();\n"
                                            << 0;
        QTest::newRow("private link of a public module") << "CMakeLists.txt"
                                                         << "target_link_libraries(a PRIVATE Qt5::Widgets)\n"
                                                         << 0;
        QTest::newRow("module name in code") << "a.cpp"
                                             << "// Qt5::" + QString("WidgetsPrivate\n") << 0;
    }
    void matcher() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(int, line);
        const QStringList found = Offences(name, text);
        if (line == 0) {
            QVERIFY2(found.isEmpty(), qPrintable(found.join('\n')));
            return;
        }
        QCOMPARE(found.size(), 1);
        QVERIFY2(found.first().startsWith(QString("%1:%2: ").arg(name).arg(line)), qPrintable(found.first()));
    }

    // The project's own files.
    void projectUsesPublicInterfaceOnly() {
        const QDir root(QStringLiteral(BRINDLEX_SOURCE_ROOT));
        QVERIFY2(root.exists(QStringLiteral("CMakeLists.txt")), qPrintable(root.path()));
        QStringList files{root.filePath(QStringLiteral("CMakeLists.txt"))};
        for (const QFileInfo& folder : root.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
            if (!IsSourceFolder(folder))
                continue;
            QDirIterator it(folder.filePath(), QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString path = it.next();
                const QString name = it.fileName();
                if (IsCode(name) || IsBuildFile(name))
                    files << path;
            }
        }
        // This file is among them, so the walk reached the code.
        QVERIFY(files.contains(root.filePath(QStringLiteral("tests/source/tst_PublicInterfaceOnly.cpp"))));
        QStringList found;
        for (const QString& path : qAsConst(files)) {
            QFile file(path);
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
            found << Offences(root.relativeFilePath(path), QString::fromUtf8(file.readAll()));
        }
        QVERIFY2(found.isEmpty(), qPrintable(found.join('\n')));
    }
};

QTEST_GUILESS_MAIN(TestPublicInterfaceOnly)
#include "tst_PublicInterfaceOnly.moc"
