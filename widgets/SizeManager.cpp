/*
 * Keeps window geometry, tree columns and splitter panes in the store under a name, and applies
 * them to a widget registered later under that name. A record is joined to number items for its
 * values and to address items for the live widgets that use it. Registration restores or creates
 * the record, joins the address and only then connects the signals, so that restoring is not taken
 * for a user's change. A later signal leads from the sender's address to the record, which is
 * updated; trees and splitters also pass the change to the other widgets of the same name, with
 * m_propagating set to ignore echoes. The global dataSaver must exist before the manager is made.
 */
#include "widgets/SizeManager.h"

#include "store/Data.h"
#include "store/DataSaver.h"
#include "store/ItemSet.h"
#include "store/Type.h"
#include "store/TypeDeclarations.h"
#include "widgets/ResizableWindow.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QRect>
#include <QScreen>
#include <QSplitter>
#include <QTreeWidget>

SizeManager* sizeManager = nullptr;

namespace {

// Windows are kept below the title bar area of the screen's top edge.
constexpr int kMinimumWindowY = 20;

Value AddressOf(const QObject* ip_object) {
    return Value(ip_object);
}

// A number is one item shared by all that have this value: two windows 800 wide hang on the same
// sizer_width item. A value is therefore changed by joining the owner to another item, not by
// editing the item.
Item ValueItem(const char* i_type, int i_number) {
    return d[i_type]->item(Value(i_number));
}

// Connects the owner to a new value of the type and removes the old value once nothing uses it.
void ReplaceValue(Item i_owner, const char* i_type, Item i_value) {
    // Read before the join, because an owner has one value of a type and the new one takes the old
    // one's place. Going from 120 to 150 removes the 120 item only if no other owner is joined to
    // it; for sizer_size that can be a tree column or a splitter pane alike.
    Item old = i_owner.hasItem(i_type);
    i_owner += i_value;
    if (old.isNotNull() && old != i_value && old.isDisconnectedFromAll())
        old.remove();
}

// The record joined to a live widget's address item; null when the widget has no record (never
// registered, or its name's record was cleared since). Nothing is created.
Item RecordOf(const char* i_addressType, const char* i_recordType, const QObject* ip_object) {
    return d[i_addressType]->hasItem(AddressOf(ip_object)).hasItem(i_recordType);
}

// The column item of a tree record for a logical index, or the pane item of a splitter record,
// made when missing.
Item PartItem(Item i_record, const char* i_partType, const char* i_numberType, int i_number) {
    Item number = ValueItem(i_numberType, i_number);
    // A part has no key of its own: it is identified by being joined to both the record and the
    // number. A new part therefore needs both joins, or the next call would not find it and would
    // make another.
    Item part = d.item(i_record, number, i_partType);
    if (part.isNull()) {
        part = d[i_partType]->newItem();
        part += i_record;
        part += number;
    }
    return part;
}

// The sections whose sizes are kept: all but a stretched last one, which follows the others.
int RecordedSections(const QHeaderView* ip_header) {
    // With four columns and a stretched last one this gives 3, so the callers' loops cover
    // sections 0 to 2.
    const int count = ip_header->count();
    return ip_header->stretchLastSection() && count > 0 ? count - 1 : count;
}

} // namespace

SizeManager::SizeManager(QObject* parent) : QObject(parent), m_propagating(false) {
    DeclareType("sizer_window", 0, true);
    DeclareType("sizer_window_widget", 0, true);
    DeclareType("sizer_x", 2, true);
    DeclareType("sizer_y", 2, true);
    DeclareType("sizer_width", 2, true);
    DeclareType("sizer_height", 2, true);
    DeclareType("sizer_size", 2, true);
    DeclareType("sizer_tree", 0, true);
    DeclareType("sizer_tree_widget", 0, true);
    DeclareType("sizer_tree_column_number", 2, true);
    DeclareType("sizer_tree_column", 1, true);
    DeclareType("sizer_visual_index", 2, true);
    DeclareType("sizer_splitter", 0, true);
    DeclareType("sizer_splitter_widget", 0, true);
    DeclareType("sizer_splitter_index_number", 2, true);
    DeclareType("sizer_splitter_index", 1, true);

    // A window name serves one live window at a time, so a second one registered under it takes
    // the record over. Trees and splitters may have many live widgets on one record, which is why
    // their changes are passed on.
    DeclareRelation("sizer_window", "sizer_window_widget", One, One);
    DeclareRelation("sizer_window", "sizer_x", Many, One);
    DeclareRelation("sizer_window", "sizer_y", Many, One);
    DeclareRelation("sizer_window", "sizer_width", Many, One);
    DeclareRelation("sizer_window", "sizer_height", Many, One);
    DeclareRelation("sizer_tree", "sizer_tree_widget", One, Many);
    DeclareRelation("sizer_tree_column", "sizer_tree", Many, One);
    DeclareRelation("sizer_tree_column", "sizer_tree_column_number", Many, One);
    DeclareRelation("sizer_tree_column", "sizer_size", Many, One);
    DeclareRelation("sizer_tree_column", "sizer_visual_index", Many, One);
    DeclareRelation("sizer_splitter", "sizer_splitter_widget", One, Many);
    DeclareRelation("sizer_splitter_index", "sizer_splitter", Many, One);
    DeclareRelation("sizer_splitter_index", "sizer_splitter_index_number", Many, One);
    DeclareRelation("sizer_splitter_index", "sizer_size", Many, One);

    // The three address types are left out: an address from this run would point at nothing in the
    // next one.
    for (const char* type :
         {"sizer_window", "sizer_tree", "sizer_tree_column_number", "sizer_tree_column", "sizer_splitter",
          "sizer_splitter_index_number", "sizer_splitter_index", "sizer_x", "sizer_y", "sizer_width",
          "sizer_height", "sizer_size", "sizer_visual_index"})
        dataSaver->addSavedType(type);

    sizeManager = this;
}

SizeManager::~SizeManager() {
    // No dangling global once the manager is gone.
    if (sizeManager == this)
        sizeManager = nullptr;
}

void SizeManager::RegisterResizableWindow(QString name, ResizableWindow* window) {
    if (!window)
        return;
    Item record = d["sizer_window"]->hasItem(Value(name));
    if (record.isNotNull()) {
        int x = record.hasItem("sizer_x").asInt();
        int y = record.hasItem("sizer_y").asInt();
        const QScreen* screen = QGuiApplication::primaryScreen();
        const QRect bounds = screen ? screen->geometry() : QRect();
        // Each axis is checked alone against the primary screen. At 1920 by 1080, a stored (2500,
        // 300) becomes (0, 300) and (100, 5) becomes (100, 20). Without a screen the bounds are
        // empty, and the position ends as (0, 20).
        if (x < 0 || x > bounds.width())
            x = 0;
        if (y < kMinimumWindowY || y > bounds.height())
            y = kMinimumWindowY;
        // A corrected position is not written to the record here; the record changes when the
        // window next reports a move.
        window->SetPosition(x, y);
        // A stored size that is no positive number (0, negative, not a number) would make the
        // window vanish; that dimension keeps its current size.
        const int storedWidth = record.hasItem("sizer_width").asInt();
        const int storedHeight = record.hasItem("sizer_height").asInt();
        if (storedWidth > 0 || storedHeight > 0)
            window->SetSize(storedWidth > 0 ? storedWidth : window->GetWidth(),
                            storedHeight > 0 ? storedHeight : window->GetHeight());
    } else {
        // The first window under a name keeps its geometry, which becomes the record.
        record = d["sizer_window"]->item(Value(name));
        record += ValueItem("sizer_x", window->GetX());
        record += ValueItem("sizer_y", window->GetY());
        record += ValueItem("sizer_width", window->GetWidth());
        record += ValueItem("sizer_height", window->GetHeight());
    }
    record += d["sizer_window_widget"]->item(AddressOf(window));
    connect(window, &ResizableWindow::WindowMoved, this, &SizeManager::OnWindowMoved);
    connect(window, &ResizableWindow::WindowResized, this, &SizeManager::OnWindowResized);
}

void SizeManager::RegisterTreeWidget(QString name, QTreeWidget* widget) {
    if (!widget)
        return;
    QHeaderView* header = widget->header();
    Item record = d["sizer_tree"]->hasItem(Value(name));
    if (record.isNotNull()) {
        const QList<Item> columns =
            record.items("sizer_tree_column").sortNumericBy("sizer_tree_column_number", true);
        for (const Item& column : columns) {
            const int number = column.hasItem("sizer_tree_column_number").asInt();
            // A column first recorded by a move has no size of its own: it is only moved.
            const Item size = column.hasItem("sizer_size");
            if (size.isNotNull())
                header->resizeSection(number, size.asInt());
            const Item visual = column.hasItem("sizer_visual_index");
            // The record holds the logical number but moveSection takes visual positions, which
            // earlier moves in this loop may have shifted, so the present one is looked up each
            // time. In an untouched header, column 2 with a stored position of 0 moves from 2 to 0
            // and pushes columns 0 and 1 one place on. Columns that were only pushed aside have no
            // stored position.
            if (visual.isNotNull())
                header->moveSection(header->visualIndex(number), visual.asInt());
        }
    } else {
        record = d["sizer_tree"]->item(Value(name));
        // Only sizes are recorded at first; a position is added once a column is moved.
        const int sections = RecordedSections(header);
        for (int i = 0; i < sections; ++i) {
            Item column = d["sizer_tree_column"]->newItem();
            column += record;
            column += ValueItem("sizer_tree_column_number", i);
            column += ValueItem("sizer_size", header->sectionSize(i));
        }
    }
    record += d["sizer_tree_widget"]->item(AddressOf(widget));
    // Connected after the restore above, whose resizeSection and moveSection calls would otherwise
    // come back as changes to record.
    connect(header, &QHeaderView::sectionResized, this, &SizeManager::OnTreeColumnResizedMoved);
    connect(header, &QHeaderView::sectionMoved, this, &SizeManager::onTreeColumnMoved);
    connect(widget, &QObject::destroyed, this, &SizeManager::OnTreeDestroyed);
}

void SizeManager::RegisterSplitter(QString name, QSplitter* splitter, QList<int> sizes) {
    if (!splitter)
        return;
    Item record = d["sizer_splitter"]->hasItem(Value(name));
    if (record.isNotNull()) {
        QList<int> stored;
        // setSizes matches sizes to panes by place in the list, so the panes must be in order of
        // their index numbers.
        for (const Item& pane :
             record.items("sizer_splitter_index").sortNumericBy("sizer_splitter_index_number", true))
            stored.append(pane.hasItem("sizer_size").asInt());
        splitter->setSizes(stored);
    } else {
        record = d["sizer_splitter"]->item(Value(name));
        // The caller's sizes count only for a name with no record; an empty list means the
        // splitter's present sizes. They are recorded but not applied to the splitter here.
        const QList<int> initial = sizes.isEmpty() ? splitter->sizes() : sizes;
        for (int i = 0; i < initial.size(); ++i) {
            Item pane = d["sizer_splitter_index"]->newItem();
            pane += record;
            pane += ValueItem("sizer_splitter_index_number", i);
            pane += ValueItem("sizer_size", initial.at(i));
        }
    }
    record += d["sizer_splitter_widget"]->item(AddressOf(splitter));
    connect(splitter, &QSplitter::splitterMoved, this, &SizeManager::OnSplitterMoved);
    connect(splitter, &QObject::destroyed, this, &SizeManager::OnSplitterDestroyed);
}

// Trees still open under the name stay connected, but their reports find no record and are dropped
// until a tree is registered under the name again.
void SizeManager::ForgetTreeWidget(QString name) {
    d["sizer_tree"]->hasItem(Value(name)).remove();
}

// Address items are kept and open widgets are not resized. Their reports find no record from now
// on, until they are registered again.
void SizeManager::ClearSizeSettings() {
    for (const char* type : {"sizer_window", "sizer_tree", "sizer_tree_column_number", "sizer_tree_column",
                             "sizer_splitter", "sizer_splitter_index_number", "sizer_splitter_index",
                             "sizer_x", "sizer_y", "sizer_width", "sizer_height", "sizer_size"})
        d[type]->removeAllItems();
}

// Records a window's new pair of values; the values no record uses any more go at once.
static void ReplaceWindowValues(const QObject* ip_window, const char* i_firstType, int i_first,
                                const char* i_secondType, int i_second) {
    // A window whose name a later window took over has no record: its reports are dropped.
    Item record = RecordOf("sizer_window_widget", "sizer_window", ip_window);
    if (record.isNull())
        return;
    // Both old values are read before either join replaces them.
    Item oldFirst = record.hasItem(i_firstType);
    Item oldSecond = record.hasItem(i_secondType);
    record += ValueItem(i_firstType, i_first);
    record += ValueItem(i_secondType, i_second);
    // An unchanged value needs no test of its own, as the record is still joined to it. A move
    // from (100, 50) to (100, 80) can remove only the item for y 50, and only if no other window
    // uses it.
    for (Item old : {oldFirst, oldSecond}) {
        if (old.isNotNull() && old.isDisconnectedFromAll())
            old.remove();
    }
}

void SizeManager::OnWindowMoved(int i_x, int i_y) {
    ReplaceWindowValues(sender(), "sizer_x", i_x, "sizer_y", i_y);
}

void SizeManager::OnWindowResized(int i_width, int i_height) {
    ReplaceWindowValues(sender(), "sizer_width", i_width, "sizer_height", i_height);
}

void SizeManager::OnSplitterMoved(int, int) {
    if (m_propagating)
        return;
    QSplitter* splitter = qobject_cast<QSplitter*>(sender());
    if (!splitter)
        return;
    Item record = RecordOf("sizer_splitter_widget", "sizer_splitter", splitter);
    if (record.isNull())
        return;
    const QList<int> sizes = splitter->sizes();
    // Dragging one handle changes the panes on both sides of it, so all sizes are written again.
    for (int i = 0; i < sizes.size(); ++i)
        ReplaceValue(PartItem(record, "sizer_splitter_index", "sizer_splitter_index_number", i), "sizer_size",
                     ValueItem("sizer_size", sizes.at(i)));
    const Item own = d["sizer_splitter_widget"]->hasItem(AddressOf(splitter));
    m_propagating = true;
    // Each address is followed as a pointer, which holds only because OnSplitterDestroyed takes a
    // dead splitter's item away.
    for (const Item& address : record.items("sizer_splitter_widget")) {
        if (address != own)
            address.asPtr<QSplitter>()->setSizes(sizes);
    }
    m_propagating = false;
}

// When destroyed is emitted the QSplitter part of the object is already gone, so the pointer
// serves only as a key and must not be cast.
void SizeManager::OnSplitterDestroyed(QObject* ip_splitter) {
    d["sizer_splitter_widget"]->hasItem(AddressOf(ip_splitter)).remove();
}

// The record of the tree whose header sent a report; null for a tree with no record.
static Item TreeRecordOfHeader(QObject* ip_sender, QHeaderView*& o_header, QTreeWidget*& o_tree) {
    // The signals come from the header while the record knows the tree, so the way leads over the
    // header's parent. Both pointers are set whenever the returned record is not null.
    o_header = qobject_cast<QHeaderView*>(ip_sender);
    o_tree = o_header ? qobject_cast<QTreeWidget*>(o_header->parent()) : nullptr;
    return o_tree ? RecordOf("sizer_tree_widget", "sizer_tree", o_tree) : Item();
}

void SizeManager::OnTreeColumnResizedMoved(int, int, int) {
    if (m_propagating)
        return;
    QHeaderView* header = nullptr;
    QTreeWidget* tree = nullptr;
    Item record = TreeRecordOfHeader(sender(), header, tree);
    if (record.isNull())
        return;
    // Resizing another tree's header makes it emit sectionResized into this same slot. Without the
    // flag, each copied size would be recorded and passed round again.
    m_propagating = true;
    const Item own = d["sizer_tree_widget"]->hasItem(AddressOf(tree));
    const ItemSet addresses = record.items("sizer_tree_widget");
    const int sections = RecordedSections(header);
    for (int i = 0; i < sections; ++i) {
        const int size = header->sectionSize(i);
        // A column added to the tree after registration gets its item here, as PartItem makes a
        // missing one.
        ReplaceValue(PartItem(record, "sizer_tree_column", "sizer_tree_column_number", i), "sizer_size",
                     ValueItem("sizer_size", size));
        for (const Item& address : addresses) {
            if (address != own)
                address.asPtr<QTreeWidget>()->header()->resizeSection(i, size);
        }
    }
    m_propagating = false;
}

void SizeManager::onTreeColumnMoved(int logicalIndex, int, int newVisualIndex) {
    if (m_propagating)
        return;
    QHeaderView* header = nullptr;
    QTreeWidget* tree = nullptr;
    Item record = TreeRecordOfHeader(sender(), header, tree);
    if (record.isNull())
        return;
    // moveSection on the other headers emits sectionMoved, which would re-enter this slot.
    m_propagating = true;
    const Item own = d["sizer_tree_widget"]->hasItem(AddressOf(tree));
    // The previous position is left to the sweep.
    PartItem(record, "sizer_tree_column", "sizer_tree_column_number", logicalIndex) +=
        ValueItem("sizer_visual_index", newVisualIndex);
    for (const Item& address : record.items("sizer_tree_widget")) {
        if (address == own)
            continue;
        // Other trees may have their columns in another order, so each header translates the
        // logical index into its own present position.
        QHeaderView* other = address.asPtr<QTreeWidget>()->header();
        other->moveSection(other->visualIndex(logicalIndex), newVisualIndex);
    }
    m_propagating = false;
}

// The address must leave the record before the next change is passed on, since that step follows
// every other address as a live tree.
void SizeManager::OnTreeDestroyed(QObject* ip_tree) {
    d["sizer_tree_widget"]->hasItem(AddressOf(ip_tree)).remove();
}
