/*
 * Takes diagnostic lines by area and level and passes them to a display, to one file per area and,
 * for items of registered types, to records in the store. While diagnostics are off, `log` only
 * keeps lines in a bounded queue; the first line after they are turned on shows the kept ones
 * before itself. Kept lines reach the display only, never a file or a record. Records are numbered
 * from a running counter, and these numbers let the oldest be dropped when an item has its fill.
 */
#include "store/DiagnosticsLog.h"

#include "store/Clock.h"
#include "store/Data.h"
#include "store/DataHandler.h"
#include "store/EventHandler.h"
#include "store/GlobalSettings.h"
#include "store/Log.h"
#include "store/LogFileName.h"
#include "store/TypeDeclarations.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char kRecord[] = "item_log";
const char kTime[] = "log_time";
const char kArea[] = "log_area";
const char kLevel[] = "log_level";
const char kText[] = "log_text";
const char kOrder[] = "log_order";

// Read anew at each call, so a changed setting counts from the next line on. Anything but the
// exact text "yes" means off.
bool ShowDiagnostics() {
    return PeekGlobal("show_diagnostics").asStdString() == "yes";
}

bool UserLevelLogging() {
    return PeekGlobal("user_level_logging").asStdString() == "yes";
}

QString Stamp() {
    return Clock::Now().toString(Qt::TextDate);
}

} // namespace

// Forgets the order numbers of a loggable item that leaves the store.
class DiagnosticsLog::Removals : public DataHandler {
public:
    explicit Removals(DiagnosticsLog* ip_log) : mp_log(ip_log) {}
    void onRemoved(Item i_item) { mp_log->onLoggableItemRemoved(i_item); }

private:
    DiagnosticsLog* mp_log;
};

DiagnosticsLog::DiagnosticsLog(Display* ip_display, QString i_folder)
    : mp_display(ip_display), m_folder(i_folder.isEmpty() ? DefaultFolder() : i_folder),
      mp_removals(new Removals(this)) {}

// Stands below the definition of Removals, since destroying the handler the log owns needs the
// complete class.
DiagnosticsLog::~DiagnosticsLog() = default;

QString DiagnosticsLog::DefaultFolder() {
    return QDir::homePath() + "/.BrindlexQt/logs";
}

QString DiagnosticsLog::fileName(const QString& i_area) const {
    return m_folder + "/" + SafeLogName(i_area) + ".log";
}

QString DiagnosticsLog::Line(const QString& i_stamp, int i_level, const QString& i_text) {
    QString line;
    // Level 1 and lower get no indent, level 2 gets 3 spaces, level 3 gets 6. The 3 in the reserve
    // below is for the brackets and the blank after them.
    const int indent = i_level > 1 ? 3 * (i_level - 1) : 0;
    line.reserve(i_stamp.size() + 3 + indent + i_text.size());
    line += QLatin1Char('[');
    line += i_stamp;
    line += QLatin1String("] ");
    line += QString(indent, QLatin1Char(' '));
    line += i_text;
    return line;
}

void DiagnosticsLog::init() {
    // A second log of the process (a test's) finds the types in place.
    Type* record = DeclareType(kRecord, 0, true);
    // The order field is related differently from the rest: a number is given to one record, and
    // makeRoom relies on that to get from a number back to its record, while times, areas, levels
    // and texts may be shared.
    for (const char* field : {kTime, kArea, kLevel, kText, kOrder}) {
        Type* type = DeclareType(field, 2, true);
        if (!record->isRelated(type))
            record->relateToType(type, field == kOrder ? One : Many, One);
    }
    m_counter = 0;
    cacheTypes();
}

void DiagnosticsLog::cacheTypes() {
    mp_recordType = d.hasType(kRecord);
    mp_timeType = d.hasType(kTime);
    mp_areaType = d.hasType(kArea);
    mp_levelType = d.hasType(kLevel);
    mp_textType = d.hasType(kText);
    mp_orderType = d.hasType(kOrder);
}

void DiagnosticsLog::registerLoggableItemType(const std::string& i_type) {
    Type* type = d.type(i_type);
    type->relateToType(d.type(kRecord), One, Many);
    m_loggableTypes.insert(type);
    // The handler drops the item's entry in m_orders, which would otherwise outlive the item.
    type->itemRemoved.addHandler(new EventHandler<Removals, Item>(mp_removals.get(), &Removals::onRemoved));
}

void DiagnosticsLog::onLoggableItemRemoved(Item i_item) {
    m_orders.erase(i_item);
}

void DiagnosticsLog::keep(const QString& i_area, int i_level, const QString& i_text) {
    // The time only: the stamp is written when the line is shown, which may be never.
    m_kept.push_back({i_area, i_level, CutLogText(i_text, kMaxLogTextChars), Clock::NowMs()});
    // Counted after the text is cut and subtracted by the same sum on removal, so the total stays
    // exact.
    m_keptChars += m_kept.back().area.size() + m_kept.back().text.size();
    // The oldest lines go first. The newest stays even if it alone exceeds the character limit.
    while (m_kept.size() > static_cast<std::size_t>(kMaxKeptLines) ||
           (m_keptChars > kMaxKeptChars && m_kept.size() > 1)) {
        m_keptChars -= m_kept.front().area.size() + m_kept.front().text.size();
        m_kept.pop_front();
    }
}

void DiagnosticsLog::showKept() {
    if (m_kept.empty() || !ShowDiagnostics())
        return;
    // Emptied before anything is shown, so a display that logs in turn finds nothing kept and
    // cannot show these lines twice or disturb the loop.
    std::deque<Kept> kept;
    kept.swap(m_kept);
    m_keptChars = 0;
    for (const Kept& entry : kept) {
        const QString line =
            Line(QDateTime::fromMSecsSinceEpoch(entry.ms).toString(Qt::TextDate), entry.level, entry.text);
        // The insertion comes first in the test, so the area is noted even when `log` has met it
        // already.
        const bool newArea = m_shownAreas.insert(entry.area).second && !m_areas.count(entry.area);
        if (mp_display)
            mp_display->showLine(entry.area, newArea, entry.level, entry.text, line);
    }
}

void DiagnosticsLog::log(const QString& i_area, int i_level, const QString& i_text, Item i_item) {
    if (!ShowDiagnostics()) {
        keep(i_area, i_level, i_text);
        return;
    }
    showKept();
    const QString stamp = Stamp();
    const QString line = Line(stamp, i_level, i_text);
    // The display and the file learn of a new area separately. If a kept line has already shown
    // the area, the display is told it is not new, while the file still gets its header.
    const bool newArea = m_areas.emplace(i_area, Area()).second;
    if (mp_display)
        mp_display->showLine(i_area, newArea && !m_shownAreas.count(i_area), i_level, i_text, line);
    if (!UserLevelLogging())
        return;
    // A store handler that logs while a record is being joined gets its line, never a record of
    // its own, so logging cannot recurse.
    if (i_item.isNotNull() && !m_recording && mp_recordType && m_loggableTypes.count(i_item.type()))
        makeRecord(stamp, i_area, i_level, i_text, i_item);
    writeToFile(i_area, m_areas[i_area], newArea, stamp, line);
}

void DiagnosticsLog::makeRecord(const QString& i_stamp, const QString& i_area, int i_level,
                                const QString& i_text, Item i_item) {
    // Cleared by the destructor, so an exception on the way out cannot leave records switched off
    // for good.
    struct Recording {
        bool& flag;
        explicit Recording(bool& io_flag) : flag(io_flag) { flag = true; }
        ~Recording() { flag = false; }
    } recording(m_recording);
    // Room is made before the new record is joined, so the item ends with no more than
    // kMaxRecordsPerItem.
    makeRoom(i_item);
    Item record = mp_recordType->newItem();
    // The line's own stamp: reading the clock costs a time-zone check each time.
    record.connect(mp_timeType->item(i_stamp));
    record.connect(mp_areaType->item(i_area));
    record.connect(mp_levelType->item(i_level));
    record.connect(mp_textType->item(i_text));
    const qint64 order = m_counter++;
    record.connect(mp_orderType->item(static_cast<long long>(order)));
    m_orders[i_item].push_back(order);
    // Last: whoever follows the item's records finds every field in place.
    record.connect(i_item);
}

void DiagnosticsLog::makeRoom(Item i_item) {
    std::deque<qint64>& orders = m_orders[i_item];
    // Records taken out by others leave stale numbers behind; start again from the store then.
    if (orders.size() > 2 * static_cast<std::size_t>(kMaxRecordsPerItem)) {
        orders.clear();
        for (const Item& record : i_item.items(kRecord).sortNumericBy(kOrder, true))
            orders.push_back(record.hasItem(kOrder).asInt64());
    }
    // Each pass removes a record or uses up a number. A number whose record is gone, or no longer
    // joined to this item, is skipped.
    while (i_item.itemCount(kRecord) >= static_cast<quint64>(kMaxRecordsPerItem)) {
        Item oldest;
        if (!orders.empty()) {
            const qint64 order = orders.front();
            orders.pop_front();
            oldest = mp_orderType->hasItem(static_cast<long long>(order)).hasItem(kRecord);
            if (oldest.isNull() || !oldest.isConnected(i_item))
                continue;
        } else {
            // With no numbers left, the store is searched instead; if the sort yields nothing,
            // whichever record hasItem returns is taken, so that the loop still moves on.
            const QList<Item> sorted = i_item.items(kRecord).sortNumericBy(kOrder, true);
            oldest = sorted.isEmpty() ? i_item.hasItem(kRecord) : sorted.first();
        }
        removeRecord(oldest);
    }
}

void DiagnosticsLog::removeRecord(Item i_record) {
    // Fetched before the removal, which cuts the links. A field shared with another record, such
    // as a common area, is still connected afterwards and stays.
    Item fields[] = {i_record.hasItem(kTime), i_record.hasItem(kArea), i_record.hasItem(kLevel),
                     i_record.hasItem(kText), i_record.hasItem(kOrder)};
    i_record.remove();
    for (Item& field : fields)
        if (field.isNotNull() && field.isDisconnectedFromAll())
            field.remove();
}

bool DiagnosticsLog::openFile(Area& io_area, const QString& i_name) {
    if (!m_folderMade) {
        // Made on the first write and the user's alone, whatever the umask.
        if (!QDir().mkpath(m_folder))
            return false;
        ::chmod(QFile::encodeName(m_folder).constData(), S_IRWXU);
        m_folderMade = true;
    }
    // The mode given here applies only to a new file and is narrowed by the umask; the fchmod
    // below sets it for a file that already existed as well.
    const int fd = ::open(QFile::encodeName(i_name).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC,
                          S_IRUSR | S_IWUSR);
    if (fd < 0)
        return false;
    ::fchmod(fd, S_IRUSR | S_IWUSR);
    std::unique_ptr<QFile> file(new QFile);
    // Once this succeeds, the QFile closes the descriptor; until then it has to be closed by hand.
    // Unbuffered, so each line is passed to the system at once.
    if (!file->open(fd, QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered,
                    QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    io_area.file = std::move(file);
    return true;
}

void DiagnosticsLog::writeToFile(const QString& i_area, Area& io_area, bool i_header, const QString& i_stamp,
                                 const QString& i_line) {
    // A file that cannot be opened is tried again with the next entry; nothing is reported.
    if (!io_area.file && !openFile(io_area, fileName(i_area)))
        return;
    QByteArray bytes;
    if (i_header)
        bytes += QString("* Logging started at %1\n").arg(i_stamp).toUtf8();
    bytes += i_line.toUtf8();
    bytes += '\n';
    // One write, so a line is never split among the lines of another process.
    io_area.file->write(bytes);
}
