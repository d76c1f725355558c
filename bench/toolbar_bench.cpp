// The toolbars' costs, offscreen: a focus switch between two forms against building the same
// toolbar bare, the store before and after a thousand registered views came and went, and a
// thousand events for one hidden widget against bare addAction calls.
#include "BenchMemory.h"

#include "store/ApplicationData.h"
#include "store/Data.h"
#include "store/GlobalSettings.h"
#include "store/Type.h"
#include "widgets/ActionSetToolBar.h"
#include "widgets/EventToolBar.h"
#include "widgets/ShellWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdio>

namespace {

const char* const kToolbarTypes[] = {
    "toolbar_action_set",   "toolbar_action",        "toolbar_action_id",
    "toolbar_action_order", "toolbar_action_widget", "action_key_value_pair",
    "action_key",           "action_value",          "action_key_column_pair",
    "action_column",        "active_action_key",     "active_action_value",
    "widget_action_text",   "widget_action_hidden",  "toolbar_action_object",
    "toolbar_action_icon",  "toolbar_action_text",   "needs_list_selection"};

// Sums the items of the listed types, so that leftovers of toolbars and views show up as a higher
// count.
quint64 ToolbarItemCount() {
    quint64 count = 0;
    for (const char* type : kToolbarTypes)
        count += d[type]->itemCount();
    return count;
}

void FlushDeletes() {
    // The benchmark never enters the event loop, so objects passed to deleteLater() would pile up;
    // this delivers their pending deletions, for any receiver.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The least a window must answer for the event toolbar: it reports itself as initialized and
// active, and ignores alerts and icon changes.
struct Shell : ShellWindow {
    bool isInitialized() const override { return true; }
    void popupAlert(const QString&) override {}
    void setApplicationIcon(const QString&) override {}
    void resetApplicationIcon() override {}
    bool isMainWindowActive() const override { return true; }
};

void Line(const char* i_name, double i_value, const char* i_unit, double i_baseline) {
    // A baseline of 0 prints ratio 0.00x instead of dividing by zero.
    std::printf("%s: %.2f %s (baseline %.2f %s, ratio %.2fx)\n", i_name, i_value, i_unit, i_baseline, i_unit,
                i_baseline > 0 ? i_value / i_baseline : 0.0);
}

// Microseconds per focus switch between the two edits.
double SwitchMicroseconds(QLineEdit* ip_a, QLineEdit* ip_b, int i_switches) {
    QElapsedTimer timer;
    timer.start();
    // Starts with the second edit and, for an even count, ends on the first. The next call's first
    // step is then a real change of focus again, so callers should pass even counts.
    for (int i = 0; i < i_switches; ++i) {
        (i % 2 ? ip_a : ip_b)->setFocus();
        // Deletions are flushed within the timing, so the cost of discarding old toolbar contents
        // counts; 4000 switches flush 40 times and once more at the end.
        if (i % 100 == 99)
            FlushDeletes();
    }
    FlushDeletes();
    return timer.nsecsElapsed() / 1000.0 / i_switches;
}

// The same toolbar contents built on a plain QToolBar, without the store.
double BareBuildMicroseconds(QToolBar& io_bar, int i_builds) {
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < i_builds; ++i) {
        // Clears the previous build first, as a switch has to replace what the bar showed.
        // actions() returns a list of its own, so removing from the bar does not disturb the loop.
        for (QAction* action : io_bar.actions()) {
            io_bar.removeAction(action);
            // For the entries that addWidget() made, the action owns the widget, so the buttons,
            // labels and spacers go with it.
            action->deleteLater();
        }
        QPushButton* status = new QPushButton(QIcon(":/icons/online_icon"), "Available");
        status->setFocusPolicy(Qt::NoFocus);
        io_bar.addWidget(status);
        io_bar.addWidget(new QLabel(" "));
        // The texts alternate between two forms, so consecutive builds never show the same labels.
        const char* form = i % 2 ? "a" : "b";
        for (int k = 0; k < 10; ++k)
            io_bar.addAction(QIcon(":/icons/browse_icon"), QString("%1 action %2").arg(form).arg(k));
        // The expanding spacer takes the free width and pushes the last button to the far end.
        QWidget* spacer = new QWidget;
        spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        io_bar.addWidget(spacer);
        QPushButton* support = new QPushButton("Support Brindlex!");
        support->setFocusPolicy(Qt::NoFocus);
        io_bar.addWidget(support);
        // The same rhythm of flushes as in SwitchMicroseconds(), so that both figures carry the
        // deletions alike.
        if (i % 100 == 99)
            FlushDeletes();
    }
    FlushDeletes();
    return timer.nsecsElapsed() / 1000.0 / i_builds;
}

} // namespace

int main(int argc, char** argv) {
    // Must be set before QApplication is constructed, since that is when Qt picks its platform
    // plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ApplicationData::CreateApplicationData();

    QMainWindow window;
    ActionSetToolBar* bar = new ActionSetToolBar(&window);
    window.addToolBar(bar);
    bar->init(nullptr);
    QWidget* central = new QWidget;
    QVBoxLayout* layout = new QVBoxLayout(central);
    window.setCentralWidget(central);
    QLineEdit* edits[2];
    for (int f = 0; f < 2; ++f) {
        QWidget* form = new QWidget;
        new QVBoxLayout(form);
        edits[f] = new QLineEdit(form);
        form->layout()->addWidget(edits[f]);
        layout->addWidget(form);
        const QString set = f ? "a" : "b";
        // Ten actions for each form, the same number that the bare build adds.
        for (int k = 0; k < 10; ++k)
            bar->addSetAction(set, QString("key%1").arg(k), QString("%1 action %2").arg(set).arg(k),
                              ":/icons/browse_icon", k % 2);
        bar->registerWidget(form, set);
        bar->addWidgetKey(form, "room", set);
    }
    // An edit outside the registered forms and views: focusing it takes the focus away from them
    // before the store is counted.
    QLineEdit* lone = new QLineEdit;
    layout->addWidget(lone);
    window.show();
    // Keyboard focus takes effect in a shown and active window, so the window is activated and its
    // pending events are handled before the first switch.
    QApplication::setActiveWindow(&window);
    QApplication::processEvents();

    const int switches = 4000;
    // A warm-up whose result is dropped, so that first-time work such as loading icons stays out
    // of the figure; the bare build gets the same below.
    SwitchMicroseconds(edits[0], edits[1], 200);
    const double switchBefore = SwitchMicroseconds(edits[0], edits[1], switches);
    QToolBar bare;
    BareBuildMicroseconds(bare, 200);
    const double bareBuild = BareBuildMicroseconds(bare, switches);
    Line("focus switch, 10-action sets", switchBefore, "us", bareBuild);

    // Brings the store to rest before counting: focus off the forms, pending deletions done, then
    // unreachable items removed. Counting earlier would include items that are merely waiting to
    // go.
    lone->setFocus();
    FlushDeletes();
    d.removeDisconnectedItems();
    const quint64 itemsBefore = ToolbarItemCount();
    bar->addSetAction("view", "v1", "[off]", ":/icons/room_icon", false);
    bar->addSetAction("view", "v2", "Leave", ":/icons/room_icon", true);
    quint64 itemsWithViewSet = 0;
    for (int v = 0; v < 1000; ++v) {
        // Counted after the first view: its set and the last values of its active keys stay.
        if (v == 1) {
            lone->setFocus();
            d.removeDisconnectedItems();
            itemsWithViewSet = ToolbarItemCount();
        }
        QWidget* view = new QWidget;
        new QVBoxLayout(view);
        QLineEdit* edit = new QLineEdit(view);
        view->layout()->addWidget(edit);
        layout->addWidget(view);
        bar->registerWidget(view, "view");
        bar->addWidgetKey(view, "room", QString("room %1").arg(v));
        bar->addWidgetColumnKey(view, "user", 0);
        // Texts alternate from view to view and every third view hides its second action, so the
        // views do not leave identical values behind.
        bar->setWidgetActionText(view, "v1", v % 2 ? "[on]" : "[off]");
        bar->setWidgetActionHidden(view, "v2", v % 3 == 0);
        edit->setFocus();
        // The view is deleted while its edit has the focus and without being unregistered, so the
        // toolbar has to cope with the loss of the widget it is showing.
        delete view;
        FlushDeletes();
    }
    // The same steps as before the earlier counts, so the numbers can be compared; if the later
    // 999 views leave nothing behind, the ratio is 1.00x.
    lone->setFocus();
    FlushDeletes();
    d.removeDisconnectedItems();
    const quint64 itemsAfter = ToolbarItemCount();
    // The same two forms are measured again with the earlier result as baseline: a ratio near 1
    // means that the views that came and went do not slow later switches.
    const double switchAfter = SwitchMicroseconds(edits[0], edits[1], switches);
    std::printf("store items before the views: %llu items, after the first: %llu items\n",
                static_cast<unsigned long long>(itemsBefore),
                static_cast<unsigned long long>(itemsWithViewSet));
    Line("store items after 1000 views (baseline: after the first)", double(itemsAfter), "items",
         double(itemsWithViewSet));
    Line("focus switch after 1000 views", switchAfter, "us", switchBefore);

    SetGlobal("show_event_buttons", "yes");
    Shell shell;
    EventToolBar* events = new EventToolBar;
    events->setShellWindow(&shell);
    window.addToolBar(events);
    QWidget hidden;
    for (bool repeat : {false, true}) {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < 1000; ++i)
            events->AddEvent(QString("event %1").arg(i), ":/icons/chat_icon", &hidden, "", "", repeat);
        // Nanoseconds to microseconds, then divided by the 1000 events: 5 ms in total gives 5 us
        // per event.
        const double eventMicroseconds = timer.nsecsElapsed() / 1000.0 / 1000;
        // Read before RemoveEvents() takes the buttons away; removal and flush then let the second
        // round start without the first one's events.
        const int actionCount = events->actions().size();
        events->RemoveEvents(&hidden);
        FlushDeletes();

        // A new bar for each round, so the baseline does not grow with the actions of the round
        // before.
        QToolBar plain;
        timer.restart();
        for (int i = 0; i < 1000; ++i)
            plain.addAction(QIcon(":/icons/chat_icon"), QString("event %1").arg(i));
        const double addMicroseconds = timer.nsecsElapsed() / 1000.0 / 1000;
        Line(repeat ? "AddEvent, hidden widget, repeat" : "AddEvent, hidden widget, no repeat",
             eventMicroseconds, "us", addMicroseconds);
        std::printf("event buttons after 1000 events (%s): %d actions\n", repeat ? "repeat" : "no repeat",
                    actionCount);
    }
    std::printf("peak memory: %ld KiB\n", PeakKilobytes());
    return 0;
}
