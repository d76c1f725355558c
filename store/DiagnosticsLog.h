#pragma once

#include "store/Item.h"

#include <QString>

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>

class QFile;
class Type;

// What the diagnostics form does with a log entry, without its window: the time-stamped line,
// handed to a display (the form's tabs, the harness's output); with user-level logging the record
// on the item concerned and the line in the area's file. Both settings are read on every call.
class DiagnosticsLog {
public:
    // Where the lines are shown. i_newArea is true for the first line of an area in this run; the
    // level and text are the entry's as given, the line what is shown.
    class Display {
    public:
        virtual ~Display() = default;
        virtual void showLine(const QString& i_area, bool i_newArea, int i_level, const QString& i_text,
                              const QString& i_line) = 0;
    };

    // Peers can make entries without end: an item keeps only its newest records.
    static constexpr int kMaxRecordsPerItem = 10000;
    // While "show_diagnostics" is not "yes" the newest lines are kept, within these bounds, and
    // shown once it is, so that a user who turns the page on after a problem sees what led to it.
    static constexpr int kMaxKeptLines = 1000;
    static constexpr int kMaxKeptChars = 512 * 1024;

    // ip_display may be null (lines are then only filed); not owned. i_folder: where the area files
    // go, DefaultFolder() when empty.
    explicit DiagnosticsLog(Display* ip_display, QString i_folder = QString());
    ~DiagnosticsLog();
    DiagnosticsLog(const DiagnosticsLog&) = delete;
    DiagnosticsLog& operator=(const DiagnosticsLog&) = delete;

    // Declares the record types (those not declared yet) and starts the counter at 0.
    void init();
    // Items of that type may carry records; the type must exist and be unrelated to "item_log".
    void registerLoggableItemType(const std::string& i_type);

    void log(const QString& i_area, int i_level, const QString& i_text, Item i_item);
    // Shows the lines kept while the page was off, oldest first, when "show_diagnostics" is "yes";
    // they get no record and no file line, and an area's first filed line still has its header.
    void showKept();
    int keptLines() const { return static_cast<int>(m_kept.size()); }

    // "~/.BrindlexQt/logs": the files hold names and searches, so the folder is the user's alone.
    static QString DefaultFolder();
    QString folder() const { return m_folder; }
    // The area's file: the area made one file-name component, then ".log".
    QString fileName(const QString& i_area) const;
    // The order number the next record takes.
    qint64 nextOrder() const { return m_counter; }

    // "[" stamp "] " and the text, three spaces in front of it for each level above 1.
    static QString Line(const QString& i_stamp, int i_level, const QString& i_text);

private:
    struct Area {
        std::unique_ptr<QFile> file;
    };
    struct Kept {
        QString area;
        int level;
        QString text;
        qint64 ms;
    };
    void keep(const QString& i_area, int i_level, const QString& i_text);
    void makeRecord(const QString& i_stamp, const QString& i_area, int i_level, const QString& i_text,
                    Item i_item);
    // Takes the item's oldest records out, with the field items left without a record, until a
    // new one fits.
    void makeRoom(Item i_item);
    void removeRecord(Item i_record);
    void writeToFile(const QString& i_area, Area& io_area, bool i_header, const QString& i_stamp,
                     const QString& i_line);
    bool openFile(Area& io_area, const QString& i_name);
    void onLoggableItemRemoved(Item i_item);
    void cacheTypes();

    Display* mp_display;
    Type* mp_recordType = nullptr;
    Type* mp_timeType = nullptr;
    Type* mp_areaType = nullptr;
    Type* mp_levelType = nullptr;
    Type* mp_textType = nullptr;
    Type* mp_orderType = nullptr;
    QString m_folder;
    bool m_folderMade = false;
    std::map<QString, Area> m_areas;
    qint64 m_counter = 0;
    bool m_recording = false;
    std::set<Type*> m_loggableTypes;
    std::deque<Kept> m_kept;
    qint64 m_keptChars = 0;
    // Areas whose tab the kept lines made; their first filed line is still the area's first.
    std::set<QString> m_shownAreas;
    // The order numbers of each item's records, oldest first; checked against the store before use.
    std::map<Item, std::deque<qint64>> m_orders;
    class Removals;
    std::unique_ptr<Removals> mp_removals;
};
