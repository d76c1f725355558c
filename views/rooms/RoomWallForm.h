#pragma once

#include "store/DataHandler.h"
#include "store/Item.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

class Server;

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

    // Rebuilds the wall from the store at once.
    void UpdateText();
    // Store callback: a ticker of the room is complete.
    void OnNewTicker(Item i_ticker);

    QString room() const { return m_room; }
    // How many times the wall was rebuilt, for the view's tests and benchmark.
    int updateCount() const { return m_updates; }

    // The wall whose address the item holds, while that wall lives; else null.
    static RoomWallForm* FromItem(const Item& i_item);

public slots:
    void OnEnterPressed();

private:
    std::unique_ptr<Ui::RoomWallForm> mp_ui;
    QString m_room;
    QPointer<Server> mp_server;
    bool m_updatePending = false;
    int m_updates = 0;
};
