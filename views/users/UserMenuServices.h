#pragma once

class ChatsForm;
class Server;
class SharesForm;
class TransferQueueManager;
class UserListForm;

// What the per-user menu's entries act on, handed in by the composition root (or a test).
struct UserMenuServices {
    Server* server = nullptr;
    ChatsForm* chats = nullptr;
    SharesForm* shares = nullptr;
    UserListForm* userList = nullptr;
    TransferQueueManager* transfers = nullptr;
};
