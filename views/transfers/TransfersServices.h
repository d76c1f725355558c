#pragma once

#include <QString>

#include <functional>

class ActionSetToolBar;
class DataSaver;
class EventToolBar;
class QMenu;
class QTimer;
class Server;
class SizeManager;
class TransferQueueManager;

// What the transfers view works with, handed in by the composition root; a null member is a
// service the client runs without (its actions then do nothing).
struct TransfersServices {
    TransferQueueManager* manager = nullptr;
    ActionSetToolBar* actionBar = nullptr;
    SizeManager* sizeManager = nullptr;
    // Its dataLoaded shows the settings in the controls.
    DataSaver* dataSaver = nullptr;
    // Ticks the periodic clearing of uploads.
    QTimer* halfMinuteTimer = nullptr;
    // Where the completion notices go.
    EventToolBar* eventToolBar = nullptr;
    // Sends the search that a "Re-run Search" entry repeats.
    Server* server = nullptr;
    // Opens the results tab of a search just sent: ticket, text.
    std::function<void(unsigned, const QString&)> openSearchResults;
    // Appends the per-user entries of one user to a context menu.
    std::function<void(QMenu*, const QString&)> appendUserActions;
};
