#include "views/chat/ChatTranscript.h"

#include "store/Clock.h"
#include "store/GlobalSettings.h"
#include "views/chat/ChatLine.h"

#include <QObject>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

namespace {

// Below this the whole document is measured, which is cheap there and teaches the block overhead.
constexpr int kMeasureWholeBelow = 8000;

QString Setting(const char* i_key) {
    return PeekGlobal(i_key).asString();
}

QString Colour(const char* i_key) {
    return KeyedValues::Peek("color_setting", "color_setting_value", Value(i_key)).asString();
}

} // namespace

ChatTranscript::ChatTranscript(QTextBrowser* ip_view, bool i_trims)
    : mp_view(ip_view), m_trims(i_trims), m_lastActivityMs(Clock::NowMs()), mp_turn(new QObject) {
    m_startDocument = mp_view->toHtml();
    m_htmlLength = m_startDocument.size();
    mp_view->document()->setMaximumBlockCount(kKeptLines);
}

ChatTranscript::~ChatTranscript() = default;

void ChatTranscript::addStatus(const QString& i_text) {
    append(StatusLineHtml(i_text, Colour("chat_status")), false);
}

void ChatTranscript::addChat(const QString& i_user, const QString& i_text, const QDateTime& i_time) {
    QString action;
    if (IsActionLine(i_text, &action)) {
        addStatus(QString("%1 %2").arg(i_user, action));
        return;
    }
    const QString mode = Setting("chat_timestamps");
    // Kept as a count: a line costs no time-zone lookup for it.
    m_lastActivityMs = Clock::NowMs();
    if (!m_active) {
        m_active = true;
        if (mode == QLatin1String(kActivityBased))
            addStatus("Chat started " + LongChatTime(i_time));
    }
    ChatColours colours;
    colours.timestamp = Colour("chat_timestamp");
    colours.username = Colour("chat_username");
    colours.ownMessages = Colour("chat_own_messages");
    append(ChatLineHtml(mode, i_user, i_text, i_time, Setting("username"), colours), true);
}

void ChatTranscript::append(const QString& i_html, bool i_trimFirst) {
    if (m_linesThisTurn++ == 0)
        QMetaObject::invokeMethod(
            mp_turn.get(), [this] { endTurn(); }, Qt::QueuedConnection);
    if (m_linesThisTurn <= kImmediateLines && m_pending.empty()) {
        insertLines({Line{i_html, i_trimFirst}});
        return;
    }
    m_pending.push_back(Line{i_html, i_trimFirst});
    // A turn that never ends (no event loop) still holds no more than the view would.
    if (static_cast<int>(m_pending.size()) >= kKeptLines)
        flush();
}

void ChatTranscript::endTurn() {
    m_linesThisTurn = 0;
    flush();
}

void ChatTranscript::flush() {
    if (m_pending.empty())
        return;
    std::vector<Line> lines;
    lines.swap(m_pending);
    insertLines(lines);
}

void ChatTranscript::insertLines(const std::vector<Line>& i_lines) {
    QTextDocument* document = mp_view->document();
    QScrollBar* bar = mp_view->verticalScrollBar();
    // As QTextEdit::append does: a view at its bottom follows the new lines.
    const bool atBottom = bar->value() >= bar->maximum();
    QTextCursor cursor(document);
    bool open = false;
    int expectedBlocks = 0;
    // The block limit is applied when an edit ends: the lines it pushed out are forgotten here too.
    auto close = [&] {
        cursor.endEditBlock();
        open = false;
        for (int dropped = expectedBlocks - document->blockCount(); dropped > 0 && !m_lineLengths.empty();
             --dropped)
            m_lineLengths.pop_front();
    };
    for (const Line& line : i_lines) {
        if (line.trimFirst && m_trims && m_htmlLength > kTranscriptLimit) {
            // The cut is an edit of its own: the lines below it keep their layout.
            if (open)
                close();
            trimOldest();
        }
        if (!open) {
            cursor.beginEditBlock();
            open = true;
            expectedBlocks = document->blockCount();
        }
        if (!document->isEmpty())
            ++expectedBlocks;
        insertOne(cursor, line.html);
    }
    if (open)
        close();
    if (atBottom)
        bar->setValue(bar->maximum());
}

void ChatTranscript::trimOldest() {
    // The oldest lines go as blocks; the rest of the document is not rebuilt.
    QTextDocument* document = mp_view->document();
    int removed = 0;
    int lines = 0;
    while (removed < kTranscriptCut && lines + 1 < document->blockCount() && !m_lineLengths.empty()) {
        removed += m_lineLengths.front();
        m_lineLengths.pop_front();
        ++lines;
    }
    if (lines == 0)
        return;
    mp_view->setUpdatesEnabled(false);
    QTextCursor cursor(document);
    cursor.setPosition(document->findBlockByNumber(lines).position(), QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    mp_view->setUpdatesEnabled(true);
    // What the lines added is what their going takes away; the whole document is measured at the
    // first cut (whose first line took the empty block's place) and again now and then.
    const int kept = m_htmlLength - removed;
    if (m_trimsDone++ % 16 == 0 || !m_subtractionHolds) {
        m_htmlLength = mp_view->toHtml().size();
        if (m_trimsDone > 1 && kept != m_htmlLength)
            m_subtractionHolds = false;
    } else {
        m_htmlLength = kept;
    }
}

void ChatTranscript::checkInactivity() {
    if (!m_active)
        return;
    if (Clock::NowMs() - m_lastActivityMs <= 299999)
        return;
    m_active = false;
    if (Setting("chat_timestamps") == QLatin1String(kActivityBased))
        addStatus("Chat ended " + LongChatTime(lastActivity()));
}

void ChatTranscript::insertOne(QTextCursor& io_cursor, const QString& i_html) {
    QTextDocument* document = mp_view->document();
    const bool intoFirstBlock = document->isEmpty();
    // The view's own cursor gives the formats, as QTextEdit::append takes them.
    const QTextCursor own = mp_view->textCursor();
    io_cursor.movePosition(QTextCursor::End);
    if (!intoFirstBlock)
        io_cursor.insertBlock(own.blockFormat(), own.charFormat());
    else
        io_cursor.setCharFormat(own.charFormat());
    io_cursor.insertHtml(i_html);
    if (!m_trims)
        return;
    const int lengthBefore = m_htmlLength;
    // The limit is on the whole document's HTML; exporting all of it per line would cost more
    // than the line, so its length is kept from each new block's own export.
    if (intoFirstBlock || !m_overheadKnown || m_htmlLength < kMeasureWholeBelow) {
        const int before = m_htmlLength;
        m_htmlLength = mp_view->toHtml().size();
        if (!intoFirstBlock) {
            m_blockOverhead = m_htmlLength - before - lastBlockFragmentLength();
            m_overheadKnown = true;
        }
    } else {
        m_htmlLength += lastBlockFragmentLength() + m_blockOverhead;
    }
    m_lineLengths.push_back(m_htmlLength - lengthBefore);
}

int ChatTranscript::lastBlockFragmentLength() {
    const QTextBlock block = mp_view->document()->lastBlock();
    // A block's export is its formats' markup plus its text escaped; the markup of a run of formats
    // is learnt from exact exports and checked again now and then. Blocks whose spaces the export
    // may treat apart are always exported.
    const QString text = block.text();
    bool plain = !text.isEmpty() && text.at(0) != QLatin1Char(' ') && !text.endsWith(QLatin1Char(' ')) &&
                 !text.contains(QLatin1String("  "));
    int escaped = 0;
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (u == '<' || u == '>')
            escaped += 4;
        else if (u == '&')
            escaped += 5;
        else if (u == '"')
            escaped += 6;
        else if (u < 0x20 || u == 0xA0 || u >= 0xD800)
            plain = false;
        else
            escaped += 1;
    }
    QByteArray key = QByteArray::number(block.blockFormatIndex());
    for (auto piece = block.begin(); plain && !piece.atEnd(); ++piece)
        key += ',' + QByteArray::number(piece.fragment().charFormatIndex());
    if (plain && m_cacheUsable) {
        const auto known = m_markupOfFormats.constFind(key);
        if (known != m_markupOfFormats.constEnd() && known->checks >= 3 && (++m_cachedUses % 64) != 0)
            return known->markup + escaped;
    }
    QTextCursor cursor(block);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    const int exact = QTextDocumentFragment(cursor).toHtml().size();
    if (plain && m_cacheUsable) {
        Markup& markup = m_markupOfFormats[key];
        if (markup.checks == 0 || markup.markup == exact - escaped) {
            markup.markup = exact - escaped;
            ++markup.checks;
        } else {
            // The rule does not hold for these blocks: every block is exported from now on.
            m_cacheUsable = false;
        }
        if (m_markupOfFormats.size() > 256)
            m_markupOfFormats.clear();
    }
    return exact;
}
