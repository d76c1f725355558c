#include "views/chat/ChatTranscript.h"

#include "store/Clock.h"
#include "store/GlobalSettings.h"
#include "views/chat/ChatLine.h"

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
    : mp_view(ip_view), m_trims(i_trims), m_lastActivityMs(Clock::NowMs()) {
    m_startDocument = mp_view->toHtml();
    m_htmlLength = m_startDocument.size();
    mp_view->document()->setMaximumBlockCount(kKeptLines);
}

void ChatTranscript::addStatus(const QString& i_text) {
    append(StatusLineHtml(i_text, Colour("chat_status")));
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
    const QString line = ChatLineHtml(mode, i_user, i_text, i_time, Setting("username"), colours);
    if (m_trims && m_htmlLength > kTranscriptLimit)
        trimOldest();
    append(line);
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
    // Measured again once per cut, which comes at most once per cut's worth of new lines.
    m_htmlLength = mp_view->toHtml().size();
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

void ChatTranscript::append(const QString& i_html) {
    const bool intoFirstBlock = mp_view->document()->isEmpty();
    const int blocksBefore = mp_view->document()->blockCount();
    mp_view->append(i_html);
    if (!m_trims)
        return;
    const int lengthBefore = m_htmlLength;
    // A line the block limit pushed out is forgotten here too.
    if (!intoFirstBlock && mp_view->document()->blockCount() == blocksBefore && !m_lineLengths.empty())
        m_lineLengths.pop_front();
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

int ChatTranscript::lastBlockFragmentLength() const {
    QTextCursor cursor(mp_view->document()->lastBlock());
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    return QTextDocumentFragment(cursor).toHtml().size();
}
