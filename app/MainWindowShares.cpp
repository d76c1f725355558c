/*
 * Gathers the peer messenger, shared-folders manager, transfer queue manager, action bar and size
 * manager into one struct for the shares view, which gets the pointers as they stand at this call.
 */
#include "app/MainWindow.h"

#include "peer/PeerMessenger.h"
#include "shares/SharedFoldersManager.h"
#include "transfers/TransferQueueManager.h"
#include "ui_MainWindow.h"
#include "views/shares/SharesForm.h"
#include "widgets/ActionSetToolBar.h"
#include "widgets/SizeManager.h"

void MainWindow::initSharesForm() {
    SharesServices services;
    services.messenger = peerMessenger;
    services.sharedFiles = sharedFoldersManager;
    services.transfers = transferQueueManager;
    services.actionBar = actionBar;
    services.sizeManager = sizeManager;
    mp_ui->sharesForm->init(services);
}
