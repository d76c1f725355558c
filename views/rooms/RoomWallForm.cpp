#include "views/rooms/RoomWallForm.h"

#include "server/Server.h"
#include "store/Data.h"
#include "store/EventHandler.h"
#include "store/GlobalSettings.h"
#include "store/ItemSet.h"
#include "store/PathNode.h"
#include "ui_RoomWallForm.h"
#include "views/rooms/RoomWallHtml.h"

#include <QLineEdit>
#include <QSet>
#include <QTextBrowser>
#include <QTextCursor>

namespace {

QSet<const RoomWallForm*>& Live() {
    static QSet<const RoomWallForm*> live;
    return live;
}

} // namespace

RoomWallForm::RoomWallForm(QString i_room, QWidget* ip_parent, Server* ip_server)
    : QWidget(ip_parent), mp_ui(new Ui::RoomWallForm), m_room(std::move(i_room)), mp_server(ip_server) {
    Live().insert(this);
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
    Live().remove(this);
    removeDataHandlers();
    if (d.hasType("room_wall_form"))
        d["room_wall_form"]->hasItem(Value(this)).remove();
}

RoomWallForm* RoomWallForm::FromItem(const Item& i_item) {
    RoomWallForm* wall = i_item.asPtr<RoomWallForm>();
    return wall && Live().contains(wall) ? wall : nullptr;
}

void RoomWallForm::UpdateText() {
    m_updatePending = false;
    ++m_updates;
    QTextBrowser* browser = mp_ui->textBrowser;
    browser->setUpdatesEnabled(false);
    browser->clear();
    const Item room = d["room"]->item(Value(m_room));
    QList<RoomWallTicker> tickers;
    for (const Item& ticker : room.items("room_ticker").sortNumericBy("room_ticker_order", false)) {
        if (!ticker.isConnected("room_ticker_order"))
            continue;
        tickers.append({ticker.hasItem("room_ticker_text").asString(), ticker.hasItem("user").asString()});
    }
    const QString colour =
        KeyedValues::Peek("color_setting", "color_setting_value", Value("chat_username")).asString();
    browser->append(RoomWallHtml(tickers, colour));
    QTextCursor cursor = browser->textCursor();
    cursor.setPosition(0);
    browser->setTextCursor(cursor);
    browser->setUpdatesEnabled(true);
}

void RoomWallForm::OnNewTicker(Item) {
    // A full ticker list completes one ticker after another: the wall is rebuilt once, after it.
    if (m_updatePending)
        return;
    m_updatePending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_updatePending)
                UpdateText();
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
