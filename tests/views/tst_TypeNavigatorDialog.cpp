// The type navigator offscreen over a schema of its own.
#include "store/Data.h"
#include "store/TypeDeclarations.h"
#include "views/diagnostics/TypeNavigatorDialog.h"

#include <QComboBox>
#include <QPointer>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QtTest>

#include <map>
#include <set>
#include <string>

namespace {

// These tests declare a small schema and check the navigator dialog over it: which types it
// offers, which paths it finds, and how it prints them. The expected results come partly from
// fixed lists and partly from two plain recursive walks, Exhaustive for the reachable types and
// AllPaths for the routes, which trade speed for being easy to trust. initTestCase has to run
// first, since the other cases look up the types it declares. Items and Lines turn the widgets
// into string lists for comparison.
Type* T(const std::string& i_name) {
    return DeclareType(i_name.c_str(), 0, true);
}

// Every type reached over one to six relations, each route followed: the walk the navigator's
// breadth-first collection must agree with.
void Exhaustive(Type* ip_type, std::set<std::string>& o_set, int i_depth) {
    // Counting starts at 1, so from c0 the call for c5 at depth 6 still adds c6, and the call for
    // c6 at depth 7 returns before adding c7. The limit is also what ends the walk on a cycle.
    if (i_depth > 6)
        return;
    std::map<Type*, RelationInfo> related;
    ip_type->relatedTypes(related);
    for (const auto& relation : related) {
        // The set only records and never prunes: a type first met over a long route may be met
        // again over a shorter one, with more depth left to go on from it.
        o_set.insert(relation.first->name());
        Exhaustive(relation.first, o_set, i_depth + 1);
    }
}

// Every path without a repeated type of at most seven types, depth first, unpruned.
void AllPaths(const std::string& i_current, const std::string& i_target, std::list<std::string>& io_path,
              std::multimap<std::size_t, std::list<std::string>>& o_paths) {
    // Checked before the push, so a path of six types may still take a seventh, which makes six
    // relations, the same reach as Exhaustive.
    if (io_path.size() >= 7)
        return;
    io_path.push_back(i_current);
    if (i_current == i_target) {
        // Entries with equal keys keep their insertion order in a multimap, so paths of the same
        // length stay in the order in which the walk met them.
        o_paths.emplace(io_path.size(), io_path);
    } else {
        // The map is keyed by pointer, so neighbours come in address order and not by name; this
        // decides the order among paths of equal length.
        std::map<Type*, RelationInfo> related;
        d.type(i_current)->relatedTypes(related);
        for (const auto& relation : related)
            if (std::find(io_path.begin(), io_path.end(), relation.first->name()) == io_path.end())
                AllPaths(relation.first->name(), i_target, io_path, o_paths);
    }
    // Takes back this call's own entry, so the caller's list is unchanged on return and can serve
    // the next neighbour.
    io_path.pop_back();
}

QStringList Items(QComboBox* ip_box) {
    QStringList items;
    for (int n = 0; n < ip_box->count(); ++n)
        items << ip_box->itemText(n);
    return items;
}

QStringList Lines(QTextBrowser* ip_browser) {
    QStringList lines;
    // An empty QTextDocument still has one block; without this check an empty browser would count
    // as one blank line.
    if (ip_browser->document()->isEmpty())
        return lines;
    for (QTextBlock block = ip_browser->document()->begin(); block.isValid(); block = block.next())
        lines << block.text();
    return lines;
}

} // namespace

class TestTypeNavigatorDialog : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // A chain c0 - c1 - ... - c7, a type of its own, a triangle with a declared-backward edge,
        // and a mesh with cycles for the comparison with the exhaustive walk.
        for (int n = 0; n < 7; ++n)
            T("c" + std::to_string(n))->relateToType(T("c" + std::to_string(n + 1)), One, One);
        T("lonely");
        // The Many given last is at b's end: pathLine expects "=>" from a to b, but "->" from b to
        // a.
        T("a")->relateToType(T("b"), One, Many);
        T("b")->relateToType(T("c"), Many, One);
        T("c")->relateToType(T("a"), Many, One);
        // For n = 1 the targets are 2, 3 and 4; for n = 0 the set merges the repeated 1 and leaves
        // 1 and 3. Targets from 12 up are dropped, so m11 has only relations declared by others.
        for (int n = 0; n < 12; ++n)
            for (int m : std::set<int>{n + 1, n + 3, n * 2 + 1})
                if (m < 12)
                    T("m" + std::to_string(n))->relateToType(T("m" + std::to_string(m)), Many, Many);
    }

    void pathLine() {
        QCOMPARE(TypeNavigatorDialog::PathLine({"a", "b", "c"}),
                 QString("[3] <b>a</b> => <b>b</b> -> <b>c</b>"));
        QCOMPARE(TypeNavigatorDialog::PathLine({"c0", "c1", "c2"}),
                 QString("<font color=green><b>[3]</b></font> <b>c0</b> -> <b>c1</b> -> <b>c2</b>"));
        // Seen from the other side, the relation's ends swap.
        QCOMPARE(TypeNavigatorDialog::PathLine({"b", "a"}), QString("<font color=green><b>[2]</b></font> "
                                                                    "<b>b</b> -> <b>a</b>"));
    }

    void sixRelationsAwayOfferedSevenNot() {
        TypeNavigatorDialog dialog;
        dialog.init();
        QComboBox* from = dialog.findChild<QComboBox*>("fromTypeBox");
        QComboBox* to = dialog.findChild<QComboBox*>("toTypeBox");
        QCOMPARE(from->currentText(), QString("a"));
        from->setCurrentText("c0");
        QCOMPARE(Items(to), QStringList({"c1", "c2", "c3", "c4", "c5", "c6"}));
        to->setCurrentText("c6");
        QCOMPARE(dialog.foundPaths().size(), 1u);
        QCOMPARE(dialog.foundPaths().front().size(), 7u);
        QCOMPARE(Lines(dialog.findChild<QTextBrowser*>("chartEdit")).size(), 1);
        // A type without relations offers nothing, and shows nothing.
        from->setCurrentText("lonely");
        QCOMPARE(to->count(), 0);
        // The path found for c0 must be gone as well, not just the choices in the box.
        QVERIFY(dialog.foundPaths().empty());
        QVERIFY(Lines(dialog.findChild<QTextBrowser*>("chartEdit")).isEmpty());
    }

    void shortestFirstEitherDirection() {
        TypeNavigatorDialog dialog;
        dialog.init();
        QComboBox* from = dialog.findChild<QComboBox*>("fromTypeBox");
        from->setCurrentText("b");
        // The first to-type in byte order is chosen at once; "c" declared the relation toward "a".
        QCOMPARE(dialog.findChild<QComboBox*>("toTypeBox")->currentText(), QString("a"));
        const QStringList lines = Lines(dialog.findChild<QTextBrowser*>("chartEdit"));
        // The first line runs against the relation a declared, the second along those declared by
        // b and c. Plain block text is compared, so the tags of PathLine do not appear.
        QCOMPARE(lines, QStringList({"[2] b -> a", "[3] b -> c -> a"}));
        // Never the from-type itself, though a chain leads back to it.
        QVERIFY(!Items(dialog.findChild<QComboBox*>("toTypeBox")).contains("b"));
    }

    void sameSetsAndPathsAsTheExhaustiveWalks_data() {
        QTest::addColumn<QString>("type");
        for (const char* type : {"m0", "m5", "m11", "c3", "a"})
            QTest::newRow(type) << type;
    }
    void sameSetsAndPathsAsTheExhaustiveWalks() {
        QFETCH(QString, type);
        const std::string name = type.toStdString();
        TypeNavigatorDialog dialog;
        // Both sets begin with the start type, so it makes no difference to the comparison whether
        // a walk comes back to it.
        std::set<std::string> found{name};
        dialog.GetRelatedTypes(name, found, 1);
        std::set<std::string> walked{name};
        Exhaustive(d.type(name), walked, 1);
        QVERIFY(found == walked);

        for (const std::string& target : walked) {
            if (target == name)
                continue;
            // A dialog for each target, so foundPaths() cannot hold the paths of an earlier one.
            TypeNavigatorDialog search;
            std::list<std::string> path;
            search.FindPath(name, target, path);
            std::multimap<std::size_t, std::list<std::string>> expected;
            AllPaths(name, target, path, expected);
            // Dropping the length keys leaves the paths shortest first, so the comparison covers
            // their order as well as their content.
            std::list<std::list<std::string>> ordered;
            for (const auto& entry : expected)
                ordered.push_back(entry.second);
            QVERIFY2(search.foundPaths() == ordered, target.c_str());
            QVERIFY(!ordered.empty());
        }
    }

    void closingDeletes() {
        auto* dialog = new TypeNavigatorDialog;
        QCOMPARE(typeNavigatorDialog, dialog);
        QPointer<TypeNavigatorDialog> guard(dialog);
        dialog->show();
        dialog->close();
        // The test never deletes the dialog itself; the macro keeps events running until the
        // deletion that follows closing has cleared the guard.
        QTRY_VERIFY(guard.isNull());
        QVERIFY(!typeNavigatorDialog);
    }
};

QTEST_MAIN(TestTypeNavigatorDialog)
#include "tst_TypeNavigatorDialog.moc"
