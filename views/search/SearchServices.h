#pragma once

#include <QString>

#include <functional>
#include <string>

class ActionSetToolBar;
class DelayedInvoker;
class EventToolBar;
class PeerMessenger;
class Server;
class SharedFoldersManager;
class SizeManager;
class TransferQueueManager;

// What the search page and its tabs use, handed in by the composition root. Not owned.
struct SearchServices {
    Server* server = nullptr;
    SharedFoldersManager* shares = nullptr;
    TransferQueueManager* transfers = nullptr;
    PeerMessenger* messenger = nullptr;
    DelayedInvoker* invoker = nullptr;
    ActionSetToolBar* actionBar = nullptr;
    SizeManager* sizeManager = nullptr;
    // Made after the page's init; handed over once it exists.
    EventToolBar* eventBar = nullptr;
    // Opens the user's shares at the folder (its stored bytes).
    std::function<void(const QString& i_user, const std::string& i_folder)> browseFolder;
};
