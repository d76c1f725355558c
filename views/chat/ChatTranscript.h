#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>

#include <deque>
#include <memory>
#include <vector>

class QObject;
class QTextBrowser;
class QTextCursor;

// The transcript of a chat tab: builds its lines (ChatLine.h) from the settings of the moment,
// keeps the activity period and, for a room, keeps the document within its limit. The view is the
// tab's; this holds no widget of its own.
// The first lines of a turn of the event loop go in at once; the rest of a burst waits for the end
// of the turn and goes in as one edit, so the view lays out and scrolls once per turn, not per line.
class ChatTranscript {
public:
    // i_trims: the room's rule, that a long transcript is cut before the next ordinary line.
    ChatTranscript(QTextBrowser* ip_view, bool i_trims);
    ~ChatTranscript();

    // The lines a transcript keeps at most, the oldest going first: a long conversation fits,
    // a flood does not grow the view without end.
    static constexpr int kKeptLines = 20000;
    // The lines of one turn that go in one by one; later ones wait for the turn's end.
    static constexpr int kImmediateLines = 16;

    void addStatus(const QString& i_text);
    // An action line when the text is one, else an ordinary line at the time.
    void addChat(const QString& i_user, const QString& i_text, const QDateTime& i_time);
    // The 30-second tick: ends a period of activity five minutes after its last line.
    void checkInactivity();
    // Puts the waiting lines in now (a reader of the view that cannot wait for the turn's end).
    void flush();
    int pendingLines() const { return static_cast<int>(m_pending.size()); }

    bool isActive() const { return m_active; }
    QDateTime lastActivity() const { return QDateTime::fromMSecsSinceEpoch(m_lastActivityMs, Qt::LocalTime); }
    // The length of the view's HTML, kept as lines go in (room transcripts only); waiting lines
    // are not counted until they are in.
    int htmlLength() const { return m_htmlLength; }

private:
    struct Line {
        QString html;
        // An ordinary line: the room's cut comes before it.
        bool trimFirst = false;
    };
    void append(const QString& i_html, bool i_trimFirst);
    void endTurn();
    // The lines into the view: one edit (the room's cuts between), one scroll to the bottom.
    void insertLines(const std::vector<Line>& i_lines);
    void insertOne(QTextCursor& io_cursor, const QString& i_html);
    // The HTML of the last block, as a fragment; its length differs from the block's share of the
    // whole document's HTML by a fixed amount.
    int lastBlockFragmentLength();
    // Removes the oldest lines, at least the cut's worth of HTML of them, in place.
    void trimOldest();

    QTextBrowser* mp_view;
    bool m_trims;
    bool m_active = false;
    qint64 m_lastActivityMs = 0;
    QString m_startDocument;
    int m_htmlLength = 0;
    // Whole-document growth minus fragment length (negative: a fragment carries its own head),
    // learnt from the first measured lines.
    int m_blockOverhead = 0;
    bool m_overheadKnown = false;
    struct Markup {
        int markup = 0;
        int checks = 0;
    };
    // The export's markup per run of formats, by the formats' indexes.
    QHash<QByteArray, Markup> m_markupOfFormats;
    bool m_cacheUsable = true;
    int m_trimsDone = 0;
    bool m_subtractionHolds = true;
    quint32 m_cachedUses = 0;
    // What each line added to the HTML length, oldest first (room transcripts only).
    std::deque<int> m_lineLengths;
    std::vector<Line> m_pending;
    int m_linesThisTurn = 0;
    // The context of the end-of-turn call, so that it dies with the transcript.
    std::unique_ptr<QObject> mp_turn;
};
