// The shares page over the real engines and forms (the client of tests/support/TransfersClient.h),
// offscreen with the page visible:
// - a received list of 100,000 files in 10,000 folders, from the compressed message body through
//   the decoder and the page's handler until the tree is shown, beside plain containers filled
//   from the same body and a bare QTreeWidget of the same folder rows; the memory per file;
// - a click on a 10-file and on a 1,000-file folder in shares of 10,000 and 100,000 files, beside
//   a bare fill of the same rows;
// - a filter keystroke beside a bare iterative walk over the same rows with contains: the first
//   one (it reads the folders' file names from the store) and the mean of the ones after it;
// - the export beside a bare QXmlStreamWriter over plain containers;
// - an upload tab over an own index of 100,000 files in 10,000 folders (a tmpfs tree, shared to
//   everyone), beside the same query of the index into plain containers and a bare QTreeWidget of
//   the same folder rows; its close with the store's sweep, and the store's items before and after.
//   shares_view_bench [browse|upload] [files]
#include "BenchMemory.h"
#include "ShareListFixture.h"

#include "peer/PeerMessageDecoders.h"
#include "shares/SharedFoldersManager.h"
#include "store/Data.h"
#include "store/MemStream.h"
#include "store/TextHelpers.h"
#include "store/Type.h"
#include "support/FakeSharedFiles.h"
#include "support/TransfersClient.h"
#include "views/shares/ShareForm.h"
#include "views/shares/SharesForm.h"
#include "views/shares/UploadForm.h"
#include "widgets/TabWidget.h"
#include "widgets/TreeWidgetItem.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QXmlStreamWriter>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

void Settle() {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

void Print(const char* i_name, double i_value, const char* i_unit, double i_baseline) {
    std::printf("%s: %.3f %s (baseline %.3f %s, ratio %.2f x)\n", i_name, i_value, i_unit, i_baseline, i_unit,
                i_baseline > 0 ? i_value / i_baseline : 0.0);
    std::fflush(stdout);
}

// The same folder rows in a bare tree.
double BareTree(QTreeWidget& io_tree, const FileInfoMap& i_map) {
    QElapsedTimer timer;
    timer.start();
    io_tree.setUpdatesEnabled(false);
    QHash<QString, QTreeWidgetItem*> rows;
    QList<QTreeWidgetItem*> tops;
    for (const auto& entry : i_map) {
        const QString path = QString::fromStdString(entry.first);
        const int cut = path.lastIndexOf('\\');
        auto* row = new QTreeWidgetItem;
        row->setText(0, cut < 0 ? path : path.mid(cut + 1));
        if (QTreeWidgetItem* parent = cut < 0 ? nullptr : rows.value(path.left(cut)))
            parent->addChild(row);
        else
            tops << row;
        rows.insert(path, row);
    }
    io_tree.addTopLevelItems(tops);
    io_tree.expandAll();
    io_tree.setUpdatesEnabled(true);
    io_tree.sortItems(0, Qt::AscendingOrder);
    io_tree.show();
    Settle();
    return timer.nsecsElapsed() / 1e6;
}

double BareFill(QTreeWidget& io_list, const FileInfoSet& i_files) {
    QElapsedTimer timer;
    timer.start();
    io_list.clear();
    io_list.setSortingEnabled(false);
    for (const FileInfo& file : i_files) {
        auto* row = new TreeWidgetItem(&io_list);
        row->setText(0, QString::fromStdString(file.name));
        row->setText(1, CommafyNumber(file.size));
        row->setText(2, "320kbps");
    }
    io_list.setSortingEnabled(true);
    Settle();
    return timer.nsecsElapsed() / 1e6;
}

QTreeWidgetItem* RowNamed(QTreeWidget* ip_tree, const QString& i_name) {
    for (int i = 0; i < ip_tree->topLevelItemCount(); ++i) {
        if (ip_tree->topLevelItem(i)->text(0) == i_name)
            return ip_tree->topLevelItem(i);
    }
    return nullptr;
}

void ShowAllRows(QTreeWidget& io_tree) {
    std::vector<QTreeWidgetItem*> stack;
    for (int i = 0; i < io_tree.topLevelItemCount(); ++i)
        stack.push_back(io_tree.topLevelItem(i));
    while (!stack.empty()) {
        QTreeWidgetItem* row = stack.back();
        stack.pop_back();
        row->setHidden(false);
        for (int c = 0; c < row->childCount(); ++c)
            stack.push_back(row->child(c));
    }
}

// A click: the current row moves and the page settles. Functions of their own for a profiler, as
// the keystroke below.
[[gnu::noinline]] double ClickRow(QTreeWidget* ip_tree, QTreeWidgetItem* ip_row) {
    QElapsedTimer timer;
    timer.start();
    ip_tree->setCurrentItem(ip_row);
    Settle();
    return timer.nsecsElapsed() / 1e6;
}

// A bare click: the current row of the bare tree moves, then the bare list is filled.
[[gnu::noinline]] double BareClickRow(QTreeWidget& io_tree, QTreeWidgetItem* ip_row, QTreeWidget& io_list,
                                      const FileInfoSet& i_files) {
    QElapsedTimer timer;
    timer.start();
    io_tree.setCurrentItem(ip_row);
    Settle();
    return timer.nsecsElapsed() / 1e6 + BareFill(io_list, i_files);
}

// The keystroke and the bare walk stand in functions of their own, so that a profiler can be
// told to count only them (valgrind --tool=callgrind --toggle-collect='*FilterKeystroke*').
double TypeFilter(ShareForm* ip_tab, const char* i_text) {
    QElapsedTimer timer;
    timer.start();
    ip_tab->filterEdit()->setText(i_text);
    Settle();
    return timer.nsecsElapsed() / 1e6;
}

[[gnu::noinline]] double FilterKeystroke(ShareForm* ip_tab, const char* i_text) {
    return TypeFilter(ip_tab, i_text);
}

// The first keystroke alone, for a profiler.
[[gnu::noinline]] double FirstFilterKeystroke(ShareForm* ip_tab, const char* i_text) {
    return TypeFilter(ip_tab, i_text);
}

[[gnu::noinline]] double BareFilterKeystroke(QTreeWidget& io_tree, const char* i_text) {
    QElapsedTimer timer;
    timer.start();
    const QString word = QString::fromLatin1(i_text);
    std::vector<QTreeWidgetItem*> stack;
    for (int i = 0; i < io_tree.topLevelItemCount(); ++i)
        stack.push_back(io_tree.topLevelItem(i));
    while (!stack.empty()) {
        QTreeWidgetItem* row = stack.back();
        stack.pop_back();
        row->setHidden(!row->text(0).contains(word, Qt::CaseInsensitive));
        for (int c = 0; c < row->childCount(); ++c)
            stack.push_back(row->child(c));
    }
    Settle();
    return timer.nsecsElapsed() / 1e6;
}

// Every item of the store, over all types.
quint64 StoreItems() {
    std::map<std::string, Type*> types;
    d.types(types);
    quint64 count = 0;
    for (const auto& entry : types)
        count += entry.second->itemCount();
    return count;
}

// i_folders folders of i_filesPerFolder sparse 1,000-byte files, laid out as MakeShare lays out
// its folders.
bool MakeOwnTree(const QString& i_root, int i_folders, int i_filesPerFolder) {
    const int tops = std::max(1, i_folders / 100);
    int made = 0;
    for (int t = 0; t < tops && made < i_folders; ++t) {
        const QString top = QString("%1/Root%2").arg(i_root).arg(t);
        for (int s = -1; s < i_folders / tops - 1 && made < i_folders; ++s, ++made) {
            const QString folder = s < 0 ? top : QString("%1/Album%2").arg(top).arg(s);
            if (!QDir().mkpath(folder))
                return false;
            for (int f = 0; f < i_filesPerFolder; ++f) {
                QFile file(QString("%1/track %2 song.dat").arg(folder).arg(f));
                if (!file.open(QIODevice::WriteOnly) || !file.resize(1000))
                    return false;
            }
        }
    }
    return true;
}

int UploadPart(SharesForm* ip_page, int i_files) {
    QTemporaryDir tree("/dev/shm/shares_view_bench-XXXXXX");
    QTemporaryDir fallback;
    const QString base = tree.isValid() ? tree.path() : fallback.path();
    const QString root = base + "/Own";
    if (!MakeOwnTree(root, i_files / 10, 10)) {
        std::fprintf(stderr, "cannot make the tree under %s\n", qPrintable(base));
        return 1;
    }
    Item shared = sharedFoldersManager->addSharedFolder(root);
    shared += d["shared_public"]->globalItem();
    Settle();
    if (d["shared_file"]->itemCount() < static_cast<quint64>(i_files)) {
        std::fprintf(stderr, "the index holds %llu files\n",
                     static_cast<unsigned long long>(d["shared_file"]->itemCount()));
        return 1;
    }
    // The user, and the folder code the index gives a shared folder on its first query, stay
    // after the tab; they are made here so that the sweep can be checked against the count.
    d["user"]->item(Value("userb"));
    {
        FileInfoMap warmPublic;
        FileInfoMap warmPrivate;
        AttributeTranslationTable warmTable;
        sharedFoldersManager->getSharedFilesAsUserShare("userb", warmPublic, warmPrivate, warmTable);
    }
    d.removeDisconnectedItems();
    const quint64 itemsBefore = StoreItems();

    QElapsedTimer timer;
    timer.start();
    UploadForm* tab = ip_page->OpenUploadBrowse("userb");
    Settle();
    const double open = timer.nsecsElapsed() / 1e6;
    const quint64 itemsWithTab = StoreItems();

    timer.restart();
    auto* pub = new FileInfoMap;
    auto* visibleOnly = new FileInfoMap;
    AttributeTranslationTable table;
    sharedFoldersManager->getSharedFilesAsUserShare("userb", *pub, *visibleOnly, table);
    const double query = timer.nsecsElapsed() / 1e6;
    auto* bare = new QTreeWidget;
    const double bareTree = BareTree(*bare, *pub);
    const QByteArray openName = "upload_tab_" + QByteArray::number(i_files);
    Print(openName.constData(), open, "ms", query + bareTree);
    std::printf("  of which the own-index query: %.3f ms\n", query);

    timer.restart();
    ip_page->OnTabCloseRequested(ip_page->tabControl()->indexOf(tab));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Settle();
    const double close = timer.nsecsElapsed() / 1e6;
    const quint64 itemsAfter = StoreItems();
    timer.restart();
    delete bare;
    delete pub;
    delete visibleOnly;
    Settle();
    const double bareClose = timer.nsecsElapsed() / 1e6;
    const QByteArray closeName = "upload_tab_close_with_sweep_" + QByteArray::number(i_files);
    Print(closeName.constData(), close, "ms", bareClose);
    std::printf("store items: %llu before the tab, %llu with it, %llu after the close\n",
                static_cast<unsigned long long>(itemsBefore), static_cast<unsigned long long>(itemsWithTab),
                static_cast<unsigned long long>(itemsAfter));
    shared.remove();
    return itemsAfter == itemsBefore ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TransfersClient client;
    const QString failure = client.start();
    if (!failure.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(failure));
        return 1;
    }
    client.tabs()->setCurrentWidget(client.shares());
    client.tabs()->resize(1000, 700);
    SharesForm* page = client.shares();

    const QString part = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const int onlySize = argc > 2 ? std::atoi(argv[2]) : 0;
    std::vector<int> sizes{10000, 100000};
    if (onlySize > 0)
        sizes = {onlySize};
    for (const int files : part.isEmpty() || part == "browse" ? sizes : std::vector<int>()) {
        const QByteArray user = QByteArray("peer") + QByteArray::number(files);
        const FileInfoMap source = MakeShare(files / 10, 10);
        MemStream body = ShareBody(source);

        const qint64 memoryBefore = StatusKilobytes("VmRSS");
        ShareForm* tab = page->OpenShareBrowse(user);
        Settle();
        QElapsedTimer timer;
        timer.start();
        {
            MemStream copy = body;
            SharedFileList list;
            DecodeSharedFileList(copy, list);
            page->OnUserShare(user, list.share, list.privateShare, list.translationTable);
        }
        // A big list is stored and its rows made a slice per turn: the fill ends with the last.
        while (page->isLoading(user) || tab->isBuildingRows())
            QCoreApplication::processEvents();
        Settle();
        const double fill = timer.nsecsElapsed() / 1e6;
        const qint64 memoryAfter = StatusKilobytes("VmRSS");

        // Plain containers from the same body, and the bare tree.
        timer.restart();
        {
            MemStream copy = body;
            SharedFileList list;
            DecodeSharedFileList(copy, list);
            std::map<std::string, std::vector<FileInfo>> plain;
            for (const auto& entry : list.share)
                plain[entry.first].assign(entry.second.begin(), entry.second.end());
        }
        const double containers = timer.nsecsElapsed() / 1e6;
        QTreeWidget bare;
        const double bareTree = BareTree(bare, source);
        const QByteArray fillName = "share_list_to_tree_" + QByteArray::number(files);
        Print(fillName.constData(), fill, "ms", containers + bareTree);
        std::printf("memory_per_file_%d: %.0f bytes\n", files,
                    (memoryAfter - memoryBefore) * 1024.0 / (files + 1000));

        // Clicks: alternate between two 10-file folders, and onto the 1,000-file folder.
        QTreeWidget* tree = tab->folderTree();
        QTreeWidgetItem* root0 = RowNamed(tree, "Root0");
        QTreeWidgetItem* root1 = RowNamed(tree, "Root1");
        QTreeWidgetItem* big = RowNamed(tree, "Big");
        if (!root0 || !root1 || !big) {
            std::fprintf(stderr, "rows missing\n");
            return 1;
        }
        constexpr int kClicks = 40;
        double small = 0;
        for (int i = 0; i < kClicks; ++i)
            small += ClickRow(tree, i % 2 ? root1 : root0) / kClicks;
        QTreeWidget bareList;
        bareList.show();
        QTreeWidgetItem* bare0 = RowNamed(&bare, "Root0");
        QTreeWidgetItem* bare1 = RowNamed(&bare, "Root1");
        double bareSmall = 0;
        for (int i = 0; i < kClicks; ++i)
            bareSmall += BareClickRow(bare, i % 2 ? bare1 : bare0, bareList, source.at("Root0")) / kClicks;
        const QByteArray smallName = "click_10_files_in_" + QByteArray::number(files);
        Print(smallName.constData(), small, "ms", bareSmall);
        // Onto the 1,000-file folder and away, so that each click finds the list empty.
        constexpr int kLargeClicks = kClicks / 4;
        double large = 0;
        for (int i = 0; i < kLargeClicks; ++i)
            large += (ClickRow(tree, big) + ClickRow(tree, nullptr)) / kLargeClicks;
        QTreeWidgetItem* bareBig = RowNamed(&bare, "Big");
        double bareLarge = 0;
        for (int i = 0; i < kLargeClicks; ++i) {
            bareLarge += BareClickRow(bare, bareBig, bareList, source.at("Big")) / kLargeClicks;
            bare.setCurrentItem(nullptr);
        }
        const QByteArray largeName = "click_1000_files_in_" + QByteArray::number(files);
        Print(largeName.constData(), large, "ms", bareLarge);

        // One keystroke of the filter, from an empty filter: the first one, which reads the file
        // names of the folders from the store, and the mean of the ones after it.
        tree->setCurrentItem(root0);
        constexpr int kKeystrokes = 10;
        double firstFilter = 0;
        double bareFirstFilter = 0;
        double filter = 0;
        double bareFilter = 0;
        for (int i = 0; i <= kKeystrokes; ++i) {
            const double ours = i == 0 ? FirstFilterKeystroke(tab, "album1") : FilterKeystroke(tab, "album1");
            const double bareOne = BareFilterKeystroke(bare, "album1");
            if (i == 0) {
                firstFilter = ours;
                bareFirstFilter = bareOne;
            } else {
                filter += ours / kKeystrokes;
                bareFilter += bareOne / kKeystrokes;
            }
            tab->filterEdit()->clear();
            ShowAllRows(bare);
            Settle();
        }
        const QByteArray firstFilterName = "filter_first_keystroke_" + QByteArray::number(files);
        Print(firstFilterName.constData(), firstFilter, "ms", bareFirstFilter);
        const QByteArray filterName = "filter_keystroke_" + QByteArray::number(files);
        Print(filterName.constData(), filter, "ms", bareFilter);

        // The export.
        QTemporaryDir dir;
        timer.restart();
        tab->ExportToFile(dir.filePath("share.xml"));
        const double exportTime = timer.nsecsElapsed() / 1e6;
        timer.restart();
        {
            QFile file(dir.filePath("bare.xml"));
            file.open(QIODevice::WriteOnly);
            QXmlStreamWriter writer(&file);
            writer.setAutoFormatting(true);
            writer.writeStartDocument();
            writer.writeStartElement("user");
            writer.writeAttribute("name", QString::fromLatin1(user));
            for (const auto& entry : source) {
                writer.writeStartElement("folder");
                writer.writeAttribute("name", QString::fromStdString(entry.first));
                for (const FileInfo& info : entry.second) {
                    writer.writeEmptyElement("file");
                    writer.writeAttribute("name", QString::fromStdString(info.name));
                    writer.writeAttribute("size", CommafyNumber(info.size));
                    writer.writeAttribute("bitrate", "320");
                }
                writer.writeEndElement();
            }
            writer.writeEndElement();
            writer.writeEndDocument();
        }
        const double bareExport = timer.nsecsElapsed() / 1e6;
        const QByteArray exportName = "export_" + QByteArray::number(files);
        Print(exportName.constData(), exportTime, "ms", bareExport);

        page->OnTabCloseRequested(page->tabControl()->indexOf(tab));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    if (part.isEmpty() || part == "upload") {
        if (UploadPart(page, onlySize > 0 ? onlySize : 100000) != 0)
            return 1;
    }
    std::printf("peak memory: %lld KiB\n", static_cast<long long>(PeakKilobytes()));
    return 0;
}
