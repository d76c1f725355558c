/*
 * Loads a log into a text edit while the widget is being built, then searches it and carries out
 * the log actions. The file is read in pieces, each of which becomes one block of the document.
 * The search slots share the edit's text cursor as their position: MarkFind leaves it at the start
 * of the match, and the next step in either direction goes on from there. m_path is set only once
 * the log is loaded, and while it is empty the actions do nothing.
 */
#include "views/chat/ChatLogForm.h"

#include "platform/Dialogs.h"
#include "platform/UrlOpener.h"
#include "store/Data.h"
#include "store/GlobalSettings.h"
#include "store/LiveObjects.h"
#include "ui_ChatLogForm.h"
#include "views/chat/ChatLine.h"
#include "views/chat/ChatLogger.h"
#include "widgets/ActionSetToolBar.h"
#include "widgets/FocusHelpers.h"

#include <QColor>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

namespace {

// One read takes a line or at most this many bytes of it.
constexpr qint64 kPieceBytes = 65535;

QColor Colour(const char* i_key) {
    return QColor(KeyedValues::Peek("color_setting", "color_setting_value", Value(i_key)).asString());
}

// Bytes at the end of the piece that begin a UTF-8 character the piece does not finish.
int IncompleteTail(const QByteArray& i_piece) {
    // Walks back over the continuation bytes to the lead byte, whose high bits give the
    // character's length. A piece ending in E2 82 has its lead byte 2 from the end and a length of
    // 3, so 2 is returned; with E2 82 AC the character is complete and the result is 0. Four
    // continuation bytes in a row are not valid UTF-8 and hold nothing back.
    const int size = i_piece.size();
    for (int back = 1; back <= 4 && back <= size; ++back) {
        const unsigned char byte = static_cast<unsigned char>(i_piece[size - back]);
        if ((byte & 0xC0) == 0x80)
            continue;
        int length = 1;
        if ((byte & 0xE0) == 0xC0)
            length = 2;
        else if ((byte & 0xF0) == 0xE0)
            length = 3;
        else if ((byte & 0xF8) == 0xF0)
            length = 4;
        return length > back ? back : 0;
    }
    return 0;
}

// The piece as text up to its first NUL, with only its end trimmed: a continuation line keeps the
// spaces that set it apart from an entry.
QString PieceText(const QByteArray& i_piece) {
    const int nul = i_piece.indexOf('\0');
    QString text = QString::fromUtf8(nul < 0 ? i_piece : i_piece.left(nul));
    // The line feed that ended the line goes here too, so the separator loop below does not turn
    // it into a visible mark.
    int end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    text.truncate(end);
    // A CR, U+2029 or the like inside a line would start a paragraph of its own.
    for (QChar& c : text)
        if (IsLineSeparator(c))
            c = kLineMark;
    return text;
}

} // namespace

ChatLogForm::ChatLogForm(QString i_path, QWidget* ip_parent)
    : ChatLogForm(std::move(i_path), ip_parent, actionBar) {}

ChatLogForm::ChatLogForm(QString i_path, QWidget* ip_parent, ActionSetToolBar* ip_actions)
    : QWidget(ip_parent), mp_ui(new Ui::ChatLogForm) {
    // Done before the early return below, so that a viewer whose log could not be read is also
    // found by FromItem.
    LiveObjects<ChatLogForm>::Add(this);
    mp_ui->setupUi(this);
    mp_ui->searchBackButton->setIcon(QIcon(":/icons/back_icon"));
    mp_ui->searchForwardButton->setIcon(QIcon(":/icons/forward_icon"));
    mp_ui->searchBackButton->setEnabled(false);
    mp_ui->searchForwardButton->setEnabled(false);
    connect(mp_ui->searchEdit, &QLineEdit::textChanged, this, &ChatLogForm::OnSearchTextChanged);
    connect(mp_ui->searchBackButton, &QPushButton::clicked, this, &ChatLogForm::OnSearchBack);
    connect(mp_ui->searchForwardButton, &QPushButton::clicked, this, &ChatLogForm::OnSearchForward);
    RegisterWidgetForTabFocus(mp_ui->searchEdit, 1);
    // Only a regular file is read: a FIFO or device in its place would block the window.
    QFile file(i_path);
    if (!QFileInfo(i_path).isFile() || !file.open(QIODevice::ReadOnly))
        return;
    // Painting is held back and the insertions are grouped into one edit, so a long log is not
    // laid out and drawn again for each block.
    mp_ui->logEdit->setUpdatesEnabled(false);
    QTextCursor cursor(mp_ui->logEdit->document());
    cursor.beginEditBlock();
    bool first = true;
    QByteArray carry;
    for (;;) {
        QByteArray piece = file.readLine(kPieceBytes + 1);
        // An empty read with nothing carried over is the end of an empty file, which leaves the
        // document without text.
        if (piece.isEmpty() && carry.isEmpty())
            break;
        piece.prepend(carry);
        carry.clear();
        // A long line is cut where a character ends, never inside one.
        if (!piece.endsWith('\n') && !file.atEnd()) {
            // The held back bytes, 3 at most, are put in front of the next read, so the character
            // is decoded whole there.
            const int tail = IncompleteTail(piece);
            carry = piece.right(tail);
            piece.chop(tail);
        }
        // A block is inserted between pieces rather than after each, so the log does not end in an
        // extra empty paragraph.
        if (!first)
            cursor.insertBlock();
        first = false;
        cursor.insertText(PieceText(piece));
        if (file.atEnd() && carry.isEmpty())
            break;
    }
    cursor.endEditBlock();
    mp_ui->logEdit->moveCursor(QTextCursor::Start);
    mp_ui->logEdit->setUpdatesEnabled(true);
    // Reached only after the load. The early return leaves the path empty and the actions
    // unregistered.
    m_path = i_path;
    if (ip_actions) {
        ip_actions->registerWidget(this, "chat_log");
        connect(ip_actions, &ActionSetToolBar::actionTriggered, this, &ChatLogForm::onActionTriggered);
    }
}

ChatLogForm::~ChatLogForm() {
    // Leaves the list of live viewers first, so a lookup made while the item below is being
    // removed no longer finds this one.
    LiveObjects<ChatLogForm>::Remove(this);
    mp_ui.reset();
    if (d.hasType("chat_log_form"))
        d["chat_log_form"]->hasItem(Value(this)).remove();
}

QString ChatLogForm::text() const {
    return mp_ui->logEdit->toPlainText();
}

ChatLogForm* ChatLogForm::FromItem(const Item& i_item) {
    return LiveObjects<ChatLogForm>::Find(i_item);
}

void ChatLogForm::clearHighlight() {
    mp_ui->logEdit->setExtraSelections({});
}

void ChatLogForm::OnSearchTextChanged(QString i_text) {
    QTextEdit* log = mp_ui->logEdit;
    log->setUpdatesEnabled(false);
    // Each change of the text searches from the top again, so typing on leads to the first match
    // in the log and not to one after the previous match.
    log->moveCursor(QTextCursor::Start);
    mp_ui->searchBackButton->setEnabled(false);
    mp_ui->searchForwardButton->setEnabled(false);
    // Both buttons were just disabled; only a match turns them on again, through MarkFind.
    if (!i_text.isEmpty() && log->find(i_text))
        MarkFind();
    else
        clearHighlight();
    log->setUpdatesEnabled(true);
}

void ChatLogForm::OnSearchForward() {
    QTextEdit* log = mp_ui->logEdit;
    log->setUpdatesEnabled(false);
    // The cursor stands at the start of the current match, and without this step the same match
    // would be found again. A match at 10 is followed by a search from 11, so an overlapping match
    // counts as the next one.
    log->moveCursor(QTextCursor::NextCharacter);
    const QString text = mp_ui->searchEdit->text();
    if (!text.isEmpty() && log->find(text))
        MarkFind();
    else
        clearHighlight();
    log->setUpdatesEnabled(true);
}

void ChatLogForm::OnSearchBack() {
    QTextEdit* log = mp_ui->logEdit;
    log->setUpdatesEnabled(false);
    const QString text = mp_ui->searchEdit->text();
    // Needs no step first: a backward search from the start of the current match looks only at the
    // text before it.
    if (!text.isEmpty() && log->find(text, QTextDocument::FindBackward))
        MarkFind();
    else
        clearHighlight();
    log->setUpdatesEnabled(true);
}

void ChatLogForm::MarkFind() {
    QTextEdit* log = mp_ui->logEdit;
    // Expects find() to have just selected the match. The cursor is copied because the edit's own
    // one is moved below.
    const QTextCursor match = log->textCursor();
    QTextEdit::ExtraSelection selection;
    selection.cursor = match;
    // The input field's two colours are swapped, which makes the match stand out in inverse.
    selection.format.setForeground(Colour("input_background"));
    selection.format.setBackground(Colour("input_text"));
    log->setExtraSelections({selection});
    // Must run before the cursor moves, as it reads the match from the edit's selection.
    MarkSearchButtons();
    const int start = match.selectionStart();
    // Going to the end first makes the view scroll back up to the match. The cursor finishes at
    // its start without a selection; the highlight stays because it is an extra selection,
    // independent of the cursor.
    log->moveCursor(QTextCursor::End);
    QTextCursor at(log->document());
    at.setPosition(start);
    log->setTextCursor(at);
}

void ChatLogForm::MarkSearchButtons() {
    QTextDocument* document = mp_ui->logEdit->document();
    const QTextCursor match = mp_ui->logEdit->textCursor();
    const QString text = mp_ui->searchEdit->text();
    QTextCursor after(document);
    after.setPosition(qMin(match.selectionEnd() + 1, document->characterCount() - 1));
    // The searches here run on the document with cursors of their own, so neither the view nor the
    // edit's cursor moves. A null cursor means no match that way.
    mp_ui->searchForwardButton->setEnabled(!document->find(text, after).isNull());
    QTextCursor before(document);
    before.setPosition(match.selectionStart());
    mp_ui->searchBackButton->setEnabled(!document->find(text, before, QTextDocument::FindBackward).isNull());
}

void ChatLogForm::onActionTriggered(QWidget* ip_widget, QString i_key) {
    // The tool bar's signal names the widget it is meant for, so each viewer has to ignore those
    // of the others.
    if (ip_widget != this || m_path.isEmpty())
        return;
    if (i_key == QLatin1String("clear_chat_log")) {
        if (Dialogs::Obj()->question(nullptr, tr("Clear log?"),
                                     tr("Are you sure you want to erase the contents of this log?"),
                                     QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
            return;
        // The logger may hold this file open. It lets go first, so that its next line opens the
        // log by name again.
        ChatLogger::Release(m_path);
        const QFileInfo file(m_path);
        // A log that is already gone counts as erased. exists() follows links and is false for a
        // dangling one, so isSymLink() is asked as well.
        if (QFile::remove(m_path) || (!file.exists() && !file.isSymLink())) {
            mp_ui->logEdit->clear();
            return;
        }
        // What stays on disk stays in view.
        Dialogs::Obj()->information(nullptr, tr("Clear log?"),
                                    tr("The log could not be erased: %1").arg(m_path));
    } else if (i_key == QLatin1String("open_log_folder")) {
        UrlOpener::Obj()->open(QUrl::fromLocalFile(QFileInfo(m_path).absolutePath()));
    }
}
