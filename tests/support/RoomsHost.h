#pragma once

// The rooms page as far as the room tabs need it, for tests: the "room" action set, the
// "room_activity_alert" flag, and one room tab per entered room, built when the room's "in_room"
// is joined, added with the room icon and its name ("&" doubled) as title, given init(), and
// deleted when its tab is closed. Header-only, for tests that link the views library.

#include "store/Data.h"
#include "store/DataHandler.h"
#include "store/EventHandler.h"
#include "store/PathNode.h"
#include "store/TypeDeclarations.h"
#include "views/chat/ChatServices.h"
#include "views/chat/RoomForm.h"
#include "widgets/ActionSetToolBar.h"

#include <QIcon>
#include <QObject>
#include <QTabWidget>

#include <memory>

class RoomsHost : public DataHandler {
public:
    explicit RoomsHost(const ChatServices& i_services) : m_services(i_services), mp_tabs(new QTabWidget) {
        DeclareType("room_activity_alert", 2, true);
        DeclareRelation("room", "room_activity_alert", Many, One);
        if (ActionSetToolBar* actions = m_services.actions) {
            actions->addSetAction("room", "toggle_room_autojoin", "Toggle Autojoin", ":/icons/room_icon",
                                  false);
            actions->addSetAction("room", "toggle_room_activity_alert", "Toggle Activity Alert",
                                  ":/icons/alert_icon", false);
            actions->addSetAction("room", "room_chat_log", "Chat Log", ":/icons/note_icon", false);
            actions->addSetAction("room", "room_wall", "Room Wall", ":/icons/wall_icon", false);
            actions->addSetAction("room", "give_up_membership", "Give Up Membership", ":/icons/room_icon",
                                  false);
            actions->addSetAction("room", "give_up_ownership", "Give Up Room", ":/icons/room_icon", false);
        }
        PathNode* entered = new PathNode(&d, "room");
        new PathNode(entered, "in_room", ConnectEvent);
        d.addPathEventHandler(entered, new EventHandler<RoomsHost, Item>(this, &RoomsHost::onEnteredRoom));
        mp_tabs->setTabsClosable(true);
        QObject::connect(mp_tabs.get(), &QTabWidget::tabCloseRequested, mp_tabs.get(),
                         [this](int i_index) { delete mp_tabs->widget(i_index); });
    }
    ~RoomsHost() override {
        removeDataHandlers();
        mp_tabs.reset();
    }

    void onEnteredRoom(Item i_room) {
        if (!m_building)
            return;
        RoomForm* tab = new RoomForm(i_room.asString(), nullptr, m_services);
        mp_tabs->addTab(tab, QIcon(":/icons/room_icon"), i_room.asString().replace('&', "&&"));
        tab->init();
    }

    // The open tab of the room, null when none.
    RoomForm* tab(const QString& i_room) const {
        for (int i = 0; i < mp_tabs->count(); ++i)
            if (RoomForm* form = qobject_cast<RoomForm*>(mp_tabs->widget(i)))
                if (form->room() == i_room)
                    return form;
        return nullptr;
    }
    // The user closes the room's tab.
    void close(const QString& i_room) {
        for (int i = 0; i < mp_tabs->count(); ++i)
            if (RoomForm* form = qobject_cast<RoomForm*>(mp_tabs->widget(i)))
                if (form->room() == i_room)
                    emit mp_tabs->tabCloseRequested(i);
    }
    QTabWidget* tabs() const { return mp_tabs.get(); }
    // Whether entered rooms get tabs (on by default); a benchmark measures the rest without them.
    void setBuilding(bool i_building) { m_building = i_building; }
    // The tabs, at shutdown, without the rest of the host.
    void deleteTabs() { mp_tabs.reset(); }

private:
    ChatServices m_services;
    std::unique_ptr<QTabWidget> mp_tabs;
    bool m_building = true;
};
