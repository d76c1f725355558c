#include "views/rooms/RoomWallForm.h"

#include "server/Server.h"
#include "store/Data.h"
#include "store/EventHandler.h"
#include "store/GlobalSettings.h"
#include "store/ItemSet.h"
#include "store/LiveObjects.h"
#include "store/PathNode.h"
#include "ui_RoomWallForm.h"
#include "views/chat/ChatLine.h"
#include "views/rooms/RoomWallHtml.h"

#include <QLineEdit>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QTimer>

#include <QColor>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

RoomWallForm::RoomWallForm(QString i_room, QWidget* ip_parent, Server* ip_server)
    : QWidget(ip_parent), mp_ui(new Ui::RoomWallForm), m_room(std::move(i_room)), mp_server(ip_server) {
    LiveObjects<RoomWallForm>::Add(this);
    mp_ui->setupUi(this);
    mp_ui->textBrowser->setReadOnly(true);
    UpdateText();
    Item room = d["room"]->item(Value(m_room));
    PathNode* ticker = new PathNode(&d, "room_ticker");
    new PathNode(ticker, room, Joined);
    new PathNode(ticker, "user", Joined);
    new PathNode(ticker, "room_ticker_text", Joined);
    new PathNode(ticker, "room_ticker_order", Joined);
    d.addPathEventHandler(ticker, new EventHandler<RoomWallForm, Item>(this, &RoomWallForm::OnNewTicker));
    connect(mp_ui->lineEdit, &QLineEdit::returnPressed, this, &RoomWallForm::OnEnterPressed);
}

RoomWallForm::~RoomWallForm() {
    LiveObjects<RoomWallForm>::Remove(this);
    removeDataHandlers();
    if (d.hasType("room_wall_form"))
        d["room_wall_form"]->hasItem(Value(this)).remove();
}

RoomWallForm* RoomWallForm::FromItem(const Item& i_item) {
    return LiveObjects<RoomWallForm>::Find(i_item);
}

void RoomWallForm::UpdateText() {
    m_updatePending = false;
    m_pending.clear();
    m_pendingOfUser.clear();
    m_overflow = false;
    ++m_updates;
    rebuild();
}

void RoomWallForm::rebuild() {
    ++m_rebuilds;
    QTextBrowser* browser = mp_ui->textBrowser;
    browser->setUpdatesEnabled(false);
    browser->clear();
    m_rows.clear();
    m_orderOfUser.clear();
    clearRest();
    const Item room = d["room"]->item(Value(m_room));
    // The newest kWallRows of however many tickers the room has, without sorting them all: a heap
    // whose top is the oldest kept.
    using Ranked = std::pair<qint64, Item>;
    const auto newer = [](const Ranked& a, const Ranked& b) { return a.first > b.first; };
    std::vector<Ranked> newest;
    newest.reserve(kWallRows + 1);
    for (const Item& ticker : room.items("room_ticker")) {
        const Item order = ticker.hasItem("room_ticker_order");
        if (order.isNull())
            continue;
        const qint64 value = order.asInt64();
        if (static_cast<int>(newest.size()) == kWallRows && value <= newest.front().first)
            continue;
        newest.emplace_back(value, ticker);
        std::push_heap(newest.begin(), newest.end(), newer);
        if (static_cast<int>(newest.size()) > kWallRows) {
            std::pop_heap(newest.begin(), newest.end(), newer);
            newest.pop_back();
        }
    }
    std::sort_heap(newest.begin(), newest.end(), newer);
    for (const Ranked& ranked : newest)
        m_rest.push_back({{ranked.first, ranked.second.hasItem("user").asString(),
                           ranked.second.hasItem("room_ticker_text").asString()},
                          false});
    // A table is laid out whole, a row costing more than its text: the top rows show at once,
    // the others follow a share per turn.
    const std::size_t first = std::min<std::size_t>(m_rest.size(), kRowsPerTurn);
    QList<RoomWallTicker> tickers;
    for (std::size_t i = 0; i < first; ++i) {
        const Pending& ticker = m_rest[i].ticker;
        tickers.append({DisplayText(ticker.text), DisplayText(ticker.user)});
        m_rows.push_back({ticker.order, ticker.user, m_rows.size() % 2 == 0});
        m_orderOfUser.insert(ticker.user, ticker.order);
    }
    m_restAt = first;
    for (std::size_t i = first; i < m_rest.size(); ++i)
        m_restOfUser.insert(m_rest[i].ticker.user, i);
    m_restLive = m_rest.size() - first;
    const QString colour =
        KeyedValues::Peek("color_setting", "color_setting_value", Value("chat_username")).asString();
    browser->append(RoomWallHtml(tickers, colour));
    QTextCursor cursor = browser->textCursor();
    cursor.setPosition(0);
    browser->setTextCursor(cursor);
    browser->setUpdatesEnabled(true);
    if (m_restLive > 0)
        QTimer::singleShot(0, this, &RoomWallForm::appendRest);
    else
        clearRest();
}

void RoomWallForm::clearRest() {
    m_rest.clear();
    m_restOfUser.clear();
    m_restAt = 0;
    m_restLive = 0;
}

void RoomWallForm::appendRest() {
    QTextTable* rows = table();
    if (m_restLive == 0 || !rows) {
        clearRest();
        return;
    }
    // The next rows still to show; those whose users have a newer row since are passed over.
    std::vector<Pending> next;
    while (m_restAt < m_rest.size() && next.size() < kRowsPerTurn) {
        Waiting& waiting = m_rest[m_restAt++];
        if (waiting.dropped)
            continue;
        m_restOfUser.remove(waiting.ticker.user);
        next.push_back(std::move(waiting.ticker));
    }
    m_restLive -= next.size();
    QTextBrowser* browser = mp_ui->textBrowser;
    browser->setUpdatesEnabled(false);
    QTextCursor edit(browser->document());
    edit.beginEditBlock();
    const int at = static_cast<int>(m_rows.size());
    const int count = static_cast<int>(next.size());
    rows->appendRows(count);
    const QColor userColour(
        KeyedValues::Peek("color_setting", "color_setting_value", Value("chat_username")).asString());
    for (int k = 0; k < count; ++k) {
        const Pending& ticker = next[k];
        const bool white = (at + k) % 2 == 0;
        fillRow(rows, at + k, ticker.text, ticker.user, userColour);
        colourRow(rows, at + k, white);
        m_rows.push_back({ticker.order, ticker.user, white});
        m_orderOfUser.insert(ticker.user, ticker.order);
    }
    edit.endEditBlock();
    browser->setUpdatesEnabled(true);
    if (m_restLive > 0)
        QTimer::singleShot(0, this, &RoomWallForm::appendRest);
    else
        clearRest();
}

QTextTable* RoomWallForm::table() const {
    for (QTextFrame* frame : mp_ui->textBrowser->document()->rootFrame()->childFrames())
        if (auto* found = qobject_cast<QTextTable*>(frame))
            return found;
    return nullptr;
}

int RoomWallForm::rowIndexOf(qint64 i_order) const {
    // The rows stand by falling order: the first row whose order is not above i_order.
    const auto at = std::lower_bound(m_rows.begin(), m_rows.end(), i_order,
                                     [](const Row& i_row, qint64 i_value) { return i_row.order > i_value; });
    return static_cast<int>(at - m_rows.begin());
}

void RoomWallForm::fillRow(QTextTable* ip_table, int i_row, const QString& i_text, const QString& i_user,
                           const QColor& i_userColour) {
    QTextCursor cursor = ip_table->cellAt(i_row, 0).firstCursorPosition();
    QTextCharFormat text;
    text.setFontWeight(QFont::Bold);
    text.setProperty(QTextFormat::FontSizeAdjustment, 1);
    cursor.insertText(DisplayText(i_text), text);
    QTextCharFormat user;
    if (i_userColour.isValid())
        user.setForeground(i_userColour);
    cursor.insertText(" -" + DisplayText(i_user), user);
}

void RoomWallForm::colourRow(QTextTable* ip_table, int i_row, bool i_white) {
    QTextTableCell cell = ip_table->cellAt(i_row, 0);
    QTextCharFormat format = cell.format();
    format.setBackground(QColor(i_white ? "#ffffff" : "#d3d3d3"));
    cell.setFormat(format);
}

void RoomWallForm::applyPending() {
    m_updatePending = false;
    ++m_updates;
    std::vector<Pending> pending;
    pending.swap(m_pending);
    m_pendingOfUser.clear();
    const bool overflow = m_overflow;
    m_overflow = false;
    QTextTable* rows = table();
    const Item room = d["room"]->item(Value(m_room));
    // A wall without rows, or a list that replaced the tickers shown, is built anew (at most
    // kWallRows rows); else each ticker moves or makes its one row.
    if (!rows || m_rows.empty() || overflow) {
        rebuild();
        return;
    }
    // Newest first, as the rows stand: each ticker's place among the rows comes after the last one's.
    std::sort(pending.begin(), pending.end(),
              [](const Pending& a, const Pending& b) { return a.order > b.order; });
    // Half a wall of new rows a turn at most, the newest; the older ones wait for the next turn.
    if (pending.size() > kApplyRows) {
        for (std::size_t i = kApplyRows; i < pending.size(); ++i) {
            m_pendingOfUser.insert(pending[i].user, static_cast<int>(m_pending.size()));
            m_pending.push_back(std::move(pending[i]));
        }
        pending.resize(kApplyRows);
        scheduleApply();
    }
    // The rows of users with a newer ticker go first, a run of neighbours at a time: the table
    // finds its cells anew after each change of its rows, so the turn's changes go in as few as can be.
    std::vector<int> gone;
    for (const Pending& ticker : pending) {
        const auto old = m_orderOfUser.constFind(ticker.user);
        if (old == m_orderOfUser.constEnd()) {
            // A row of a rebuild not shown yet is dropped from those to come.
            const auto waiting = m_restOfUser.constFind(ticker.user);
            if (waiting != m_restOfUser.constEnd()) {
                m_rest[waiting.value()].dropped = true;
                m_restOfUser.erase(waiting);
                --m_restLive;
            }
            continue;
        }
        const int index = rowIndexOf(old.value());
        if (index < static_cast<int>(m_rows.size()) && m_rows[index].order == old.value())
            gone.push_back(index);
        m_orderOfUser.erase(old);
    }
    // A table that would lose every row goes with it: built anew.
    if (gone.size() >= m_rows.size()) {
        rebuild();
        return;
    }
    QTextBrowser* browser = mp_ui->textBrowser;
    browser->setUpdatesEnabled(false);
    QTextCursor edit(browser->document());
    edit.beginEditBlock();
    std::sort(gone.begin(), gone.end(), std::greater<int>());
    for (std::size_t i = 0; i < gone.size();) {
        std::size_t last = i;
        while (last + 1 < gone.size() && gone[last + 1] == gone[last] - 1)
            ++last;
        const int first = gone[last];
        const int count = static_cast<int>(last - i + 1);
        rows->removeRows(first, count);
        m_rows.erase(m_rows.begin() + first, m_rows.begin() + first + count);
        i = last + 1;
    }
    const QColor userColour(
        KeyedValues::Peek("color_setting", "color_setting_value", Value("chat_username")).asString());
    // New rows by their places among the rows before them: tickers with one place go in together.
    for (std::size_t i = 0; i < pending.size();) {
        const int place = rowIndexOf(pending[i].order);
        std::size_t end = i + 1;
        while (end < pending.size() && rowIndexOf(pending[end].order) == place)
            ++end;
        const int at = place;
        if (at >= kWallRows)
            break;
        const int count = static_cast<int>(std::min<std::size_t>(end - i, std::size_t(kWallRows - at)));
        if (at < static_cast<int>(m_rows.size()))
            rows->insertRows(at, count);
        else
            rows->appendRows(count);
        std::vector<Row> made;
        made.reserve(count);
        for (int k = 0; k < count; ++k) {
            const Pending& ticker = pending[i + k];
            fillRow(rows, at + k, ticker.text, ticker.user, userColour);
            // Coloured below with the rest.
            made.push_back(Row{ticker.order, ticker.user, (at + k) % 2 != 0});
            m_orderOfUser.insert(ticker.user, ticker.order);
        }
        m_rows.insert(m_rows.begin() + at, made.begin(), made.end());
        i = end;
    }
    // Rows of a rebuild still to come go before those shown, from the oldest.
    while (m_restLive > 0 && m_rows.size() + m_restLive > static_cast<std::size_t>(kWallRows)) {
        const Waiting& last = m_rest.back();
        if (!last.dropped) {
            m_restOfUser.remove(last.ticker.user);
            --m_restLive;
        }
        m_rest.pop_back();
    }
    if (static_cast<int>(m_rows.size()) > kWallRows) {
        const int excess = static_cast<int>(m_rows.size()) - kWallRows;
        rows->removeRows(kWallRows, excess);
        for (auto row = m_rows.begin() + kWallRows; row != m_rows.end(); ++row)
            m_orderOfUser.remove(row->user);
        m_rows.resize(kWallRows);
    }
    for (int i = 0; i < static_cast<int>(m_rows.size()); ++i) {
        const bool white = i % 2 == 0;
        if (m_rows[i].white != white) {
            colourRow(rows, i, white);
            m_rows[i].white = white;
        }
    }
    edit.endEditBlock();
    browser->setUpdatesEnabled(true);
    // Tickers the server dropped (a full list replaces them) leave rows behind: built anew.
    if (room.itemCount("room_ticker") < static_cast<quint64>(m_rows.size()))
        rebuild();
}

void RoomWallForm::OnNewTicker(Item i_ticker) {
    // Read now: the ticker may be replaced before the wall's turn comes.
    const QString user = i_ticker.hasItem("user").asString();
    const Pending ticker{i_ticker.hasItem("room_ticker_order").asInt64(), user,
                         i_ticker.hasItem("room_ticker_text").asString()};
    const auto known = m_pendingOfUser.constFind(user);
    if (known != m_pendingOfUser.constEnd()) {
        m_pending[known.value()] = ticker;
    } else if (m_pending.size() < static_cast<std::size_t>(kWallRows)) {
        m_pendingOfUser.insert(user, static_cast<int>(m_pending.size()));
        m_pending.push_back(ticker);
    } else {
        // More than a wall's worth in one turn: the wall is built from the store instead.
        m_overflow = true;
    }
    // A full ticker list completes one ticker after another: the wall is brought up to date
    // once, after it.
    if (m_updatePending)
        return;
    scheduleApply();
}

void RoomWallForm::scheduleApply() {
    m_updatePending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_updatePending)
                applyPending();
        },
        Qt::QueuedConnection);
}

void RoomWallForm::OnEnterPressed() {
    const QString text = mp_ui->lineEdit->text().trimmed();
    if (text.isEmpty())
        return;
    if (mp_server)
        mp_server->SetRoomTicker(m_room, text);
    mp_ui->lineEdit->clear();
}
