#pragma once

class ActionSetToolBar;
class EventToolBar;
class PeerMessenger;
class SharedFoldersManager;
class SizeManager;
class TransferQueueManager;

// What the shares page and its tabs use, handed in by the composition root. Not owned; a null
// member is a service the client runs without (its actions then do nothing).
struct SharesServices {
    PeerMessenger* messenger = nullptr;
    SharedFoldersManager* sharedFiles = nullptr;
    TransferQueueManager* transfers = nullptr;
    ActionSetToolBar* actionBar = nullptr;
    SizeManager* sizeManager = nullptr;
    // Made after the page's init; handed over once it exists.
    EventToolBar* eventToolBar = nullptr;
};
