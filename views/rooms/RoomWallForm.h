#pragma once

#include "store/DataHandler.h"
#include "store/Item.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>
#include <vector>

class Server;
class QColor;
class QTextTable;

namespace Ui {
class RoomWallForm;
}

// The tickers of one room, newest first, and a line to set the own ticker. Opened by the rooms
// page's "room_wall" action, recorded as the room's "room_wall_form" item while it lives.
class RoomWallForm : public QWidget, public DataHandler {
    Q_OBJECT
public:
    RoomWallForm(QString i_room, QWidget* ip_parent, Server* ip_server);
    ~RoomWallForm() override;

    // The rows a wall shows at most, the newest tickers: the server sends as many as it likes.
    static constexpr int kWallRows = 1000;
    // The rows a rebuild makes in one turn, and the new tickers a turn puts in.
    static constexpr std::size_t kRowsPerTurn = 200;
    static constexpr std::size_t kApplyRows = kWallRows / 2;

    // Rebuilds the wall from the store: its top rows at once, the others over the next turns.
    void UpdateText();
    // Store callback: a ticker of the room is complete.
    void OnNewTicker(Item i_ticker);

    QString room() const { return m_room; }
    // How many times the wall was brought up to date, for the view's tests and benchmark.
    int updateCount() const { return m_updates; }
    // How many of those rebuilt the whole wall.
    int rebuildCount() const { return m_rebuilds; }
    // The rows shown; a rebuild's later rows come over a few turns.
    int rowCount() const { return static_cast<int>(m_rows.size()); }

    // The wall whose address the item holds, while that wall lives; else null.
    static RoomWallForm* FromItem(const Item& i_item);

public slots:
    void OnEnterPressed();

private:
    struct Row {
        qint64 order = 0;
        QString user;
        bool white = true;
    };
    struct Pending {
        qint64 order = 0;
        QString user;
        QString text;
    };

    // Puts the tickers that came since the last turn in their rows, one row each.
    void applyPending();
    // Puts the waiting tickers in at the next turn.
    void scheduleApply();
    void rebuild();
    void appendRest();
    void clearRest();
    QTextTable* table() const;
    void fillRow(QTextTable* ip_table, int i_row, const QString& i_text, const QString& i_user,
                 const QColor& i_userColour);
    void colourRow(QTextTable* ip_table, int i_row, bool i_white);
    int rowIndexOf(qint64 i_order) const;

    std::unique_ptr<Ui::RoomWallForm> mp_ui;
    QString m_room;
    QPointer<Server> mp_server;
    bool m_updatePending = false;
    int m_updates = 0;
    int m_rebuilds = 0;
    // The rows shown, top first (highest order first), and each user's row by its order.
    std::vector<Row> m_rows;
    QHash<QString, qint64> m_orderOfUser;
    // The newest ticker of each user since the last turn.
    std::vector<Pending> m_pending;
    QHash<QString, int> m_pendingOfUser;
    bool m_overflow = false;
    // The rows of a rebuild, newest first, of which those from m_restAt on are still to go in;
    // one whose user has a newer row since is dropped.
    struct Waiting {
        Pending ticker;
        bool dropped = false;
    };
    std::vector<Waiting> m_rest;
    std::size_t m_restAt = 0;
    // Each waiting row by its user, and how many of them are not dropped.
    QHash<QString, std::size_t> m_restOfUser;
    std::size_t m_restLive = 0;
};
