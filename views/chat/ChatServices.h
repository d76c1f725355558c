#pragma once

class ActionSetToolBar;
class ChatsForm;
class EventToolBar;
class Server;
class SizeManager;

// What a chat tab works through, handed down from the composition root by the tab's creator.
// Any of them may be null: the tab then does without it.
struct ChatServices {
    Server* server = nullptr;
    ActionSetToolBar* actions = nullptr;
    SizeManager* sizes = nullptr;
    EventToolBar* events = nullptr;
    // The private chats page, where a user's chat tab is opened.
    ChatsForm* chats = nullptr;
};
