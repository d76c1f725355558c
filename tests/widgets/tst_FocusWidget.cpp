/*
 * Builds small widget trees and checks which tab pages are current after FocusWidget has been
 * called. One test nests a tab widget inside a page of another and passes a widget deep inside;
 * the other passes a tab page itself. Each test waits for its top-level widget to be exposed
 * before the call and then reads the tab state back. The root widget lives on the stack and owns
 * the rest through Qt's parent links.
 */
#include "widgets/FocusWidget.h"

#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QtTest>

class TestFocusWidget : public QObject {
    Q_OBJECT
private slots:
    void selectsEveryEnclosingTab() {
        // window > outer tabs (page 1) > frame > inner tabs (page 2) > line edit
        QWidget window;
        QVBoxLayout* layout = new QVBoxLayout(&window);
        QTabWidget* outer = new QTabWidget;
        layout->addWidget(outer);
        outer->addTab(new QWidget, QStringLiteral("first"));
        QWidget* frame = new QWidget;
        outer->addTab(frame, QStringLiteral("second"));
        QVBoxLayout* frameLayout = new QVBoxLayout(frame);
        QTabWidget* inner = new QTabWidget;
        frameLayout->addWidget(inner);
        inner->addTab(new QWidget, QStringLiteral("a"));
        inner->addTab(new QWidget, QStringLiteral("b"));
        QWidget* page = new QWidget;
        inner->addTab(page, QStringLiteral("c"));
        QVBoxLayout* pageLayout = new QVBoxLayout(page);
        QLineEdit* edit = new QLineEdit;
        pageLayout->addWidget(edit);
        // A line edit elsewhere, to see that only the tabs on the way up change.
        QTabWidget* other = new QTabWidget;
        layout->addWidget(other);
        other->addTab(new QWidget, QStringLiteral("x"));
        other->addTab(new QWidget, QStringLiteral("y"));
        other->setCurrentIndex(1);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Adding the first page made it current, so both start at 0. The expected 1 and 2 below
        // can then come only from the call.
        QCOMPARE(outer->currentIndex(), 0);
        QCOMPARE(inner->currentIndex(), 0);

        FocusWidget(edit);
        QCOMPARE(outer->currentIndex(), 1);
        QCOMPARE(inner->currentIndex(), 2);
        QCOMPARE(other->currentIndex(), 1);
        QVERIFY(edit->isVisible());
    }

    void pageItselfIsSelected() {
        QTabWidget tabs;
        tabs.addTab(new QWidget, QStringLiteral("a"));
        QWidget* page = new QWidget;
        tabs.addTab(page, QStringLiteral("b"));
        tabs.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tabs));
        // Here the argument is the page, with no widget between it and the tab widget.
        FocusWidget(page);
        QCOMPARE(tabs.currentWidget(), page);
    }
};

QTEST_MAIN(TestFocusWidget)
#include "tst_FocusWidget.moc"
