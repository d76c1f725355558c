// The size manager under a column drag with many trees of one name, and the focus search over a
// large form.
//   column_drag_step_50_trees: one drag step on a tree whose name 49 other live trees share, each
//     of 10 columns (record all columns, resize the others); baseline: the same resizeSection
//     calls on the same headers without the manager.
//   sizer_items_after_10000_steps: store items of the sizer types after the steps; baseline: before.
//   find_focus_2000_widgets: FindWidgetFocusProperty over a visible form of 2,000 widgets;
//     baseline: a bare findChildren walk over the same form.

#include "BenchMemory.h"

#include "store/ApplicationData.h"
#include "store/Data.h"
#include "store/Type.h"
#include "widgets/FocusHelpers.h"
#include "widgets/SizeManager.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kTrees = 50;
constexpr int kColumns = 10;
constexpr int kDragColumn = 3;
constexpr int kTimedSteps = 2000;
constexpr int kCountedSteps = 10000;

void Figure(const char* i_name, double i_value, double i_baseline, const char* i_unit) {
    std::printf("%s: %.2f %s (baseline %.2f %s, ratio %.2f x)\n", i_name, i_value, i_unit, i_baseline, i_unit,
                i_baseline > 0 ? i_value / i_baseline : 0.0);
}

quint64 SizerItems() {
    quint64 count = 0;
    for (const char* type :
         {"sizer_window", "sizer_window_widget", "sizer_x", "sizer_y", "sizer_width", "sizer_height",
          "sizer_size", "sizer_tree", "sizer_tree_widget", "sizer_tree_column_number", "sizer_tree_column",
          "sizer_visual_index", "sizer_splitter", "sizer_splitter_widget", "sizer_splitter_index_number",
          "sizer_splitter_index"})
        count += d[type]->itemCount();
    return count;
}

// A drag of one column border: the widths run 100..299 and round again.
int DragWidth(int i_step) {
    return 100 + i_step % 200;
}

// What the manager does to the other trees of the name at one step, without it.
void BareStep(const std::vector<std::unique_ptr<QTreeWidget>>& i_trees, int i_step) {
    QHeaderView* dragged = i_trees.front()->header();
    dragged->resizeSection(kDragColumn, DragWidth(i_step));
    for (std::size_t n = 1; n < i_trees.size(); ++n) {
        QHeaderView* other = i_trees[n]->header();
        for (int i = 0; i < kColumns; ++i)
            other->resizeSection(i, dragged->sectionSize(i));
    }
}

double MicrosecondsPer(QElapsedTimer& i_timer, int i_count) {
    return static_cast<double>(i_timer.nsecsElapsed()) / 1000.0 / i_count;
}

void ColumnDrag() {
    SizeManager manager;
    std::vector<std::unique_ptr<QTreeWidget>> trees;
    for (int n = 0; n < kTrees; ++n) {
        trees.emplace_back(new QTreeWidget);
        trees.back()->setColumnCount(kColumns);
        trees.back()->header()->setStretchLastSection(false);
    }

    QElapsedTimer timer;
    timer.start();
    for (int step = 0; step < kTimedSteps; ++step)
        BareStep(trees, step);
    const double bare = MicrosecondsPer(timer, kTimedSteps);

    for (const auto& tree : trees)
        manager.RegisterTreeWidget("search_results", tree.get());
    QHeaderView* dragged = trees.front()->header();
    dragged->resizeSection(kDragColumn, DragWidth(0) + 1);
    timer.start();
    for (int step = 0; step < kTimedSteps; ++step)
        dragged->resizeSection(kDragColumn, DragWidth(step));
    Figure("column_drag_step_50_trees", MicrosecondsPer(timer, kTimedSteps), bare, "us");
    if (trees.back()->header()->sectionSize(kDragColumn) != DragWidth(kTimedSteps - 1))
        std::fprintf(stderr, "the other trees did not follow the drag\n");

    const quint64 before = SizerItems();
    for (int step = 0; step < kCountedSteps; ++step)
        dragged->resizeSection(kDragColumn, DragWidth(step));
    dragged->resizeSection(kDragColumn, DragWidth(kTimedSteps - 1));
    Figure("sizer_items_after_10000_steps", static_cast<double>(SizerItems()), static_cast<double>(before),
           "items");
}

void FindFocus() {
    // 40 groups of 50 line edits under one form; every seventh edit is registered.
    QWidget form;
    QVBoxLayout* layout = new QVBoxLayout(&form);
    int made = 1;
    for (int group = 0; group < 40; ++group) {
        QWidget* box = new QWidget;
        QVBoxLayout* boxLayout = new QVBoxLayout(box);
        ++made;
        for (int n = 0; n < 49; ++n, ++made) {
            QLineEdit* edit = new QLineEdit;
            if (made % 7 == 0)
                edit->setProperty("get_focus", 1 + made % 3);
            boxLayout->addWidget(edit);
        }
        layout->addWidget(box);
    }
    form.show();
    QApplication::processEvents();
    const int widgets = form.findChildren<QWidget*>().size() + 1;

    constexpr int kRounds = 200;
    QElapsedTimer timer;
    int seen = 0;
    timer.start();
    for (int round = 0; round < kRounds; ++round)
        seen += form.findChildren<QWidget*>().size();
    const double bare = MicrosecondsPer(timer, kRounds);
    timer.start();
    for (int round = 0; round < kRounds; ++round)
        seen += FindWidgetFocusProperty(&form, 0);
    Figure("find_focus_2000_widgets", MicrosecondsPer(timer, kRounds), bare, "us");
    std::printf("find_focus_form: %d widgets (checksum %d)\n", widgets, seen);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ApplicationData::CreateApplicationData();
    ColumnDrag();
    FindFocus();
    std::printf("peak_memory: %ld kB\n", PeakKilobytes());
    return 0;
}
