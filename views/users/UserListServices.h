#pragma once

class ActionSetToolBar;
class ChatsForm;
class DataSaver;
class EventToolBar;
class PeerMessenger;
class Server;
class SizeManager;
class UploadQueueProvider;

// What the user list page works through, handed in by the composition root. Any may be null: the
// page then does without it.
struct UserListServices {
    Server* server = nullptr;
    DataSaver* saver = nullptr;
    ActionSetToolBar* actions = nullptr;
    EventToolBar* events = nullptr;
    SizeManager* sizes = nullptr;
    // User information asked of this client is answered through these.
    PeerMessenger* messenger = nullptr;
    UploadQueueProvider* uploads = nullptr;
    // A double-clicked user opens a private chat here.
    ChatsForm* chats = nullptr;
};
