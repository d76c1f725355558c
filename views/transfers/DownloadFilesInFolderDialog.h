#pragma once

#include "store/FileInfo.h"
#include "views/transfers/ListedFileInfo.h"

#include <QDialog>
#include <QString>

#include <map>
#include <memory>
#include <set>
#include <string>

class PeerMessenger;
class QTreeWidgetItem;
class TransferQueueManager;

namespace Ui {
class DownloadFilesInFolderDialog;
}

// Lets the user pick files of one remote folder to download: what the search already found there
// is listed (in bold) at once, the rest when the user's client answers the folder request. The
// checked rows are queued into one local subfolder. Modeless; deletes itself when closed. The
// engine and the messenger are handed in by whoever opens it (either may be null).
class DownloadFilesInFolderDialog : public QDialog {
    Q_OBJECT
public:
    DownloadFilesInFolderDialog(QString i_user, std::string i_folder, QString i_searchText,
                                TransferQueueManager* ip_manager, PeerMessenger* ip_messenger,
                                QWidget* parent = nullptr);
    ~DownloadFilesInFolderDialog() override;

public slots:
    void OnReceivedFilesInFolder(QString i_user, std::string i_folder, FileInfoSet& i_fileSet);
    void OnSelectAllClicked();
    void OnSelectNoneClicked();
    void OnSelectVisibleClicked();
    void OnDownloadClicked();
    void OnCancelClicked();

private:
    // A checked row, recorded and its name listed; the caller puts it into the list.
    QTreeWidgetItem* makeRow(const std::string& i_name, qint64 i_size, bool i_inSearchResults);
    void addRows(const QList<QTreeWidgetItem*>& i_rows);
    void setAllChecked(bool i_fromSearchOnly);
    // The local subfolder to queue into: the typed one when it is one plain name other than the
    // folder's own, else empty (the engine then uses the folder's own name, made safe).
    std::string chosenSubfolder() const;

    std::unique_ptr<Ui::DownloadFilesInFolderDialog> mp_form;
    QString m_user;
    std::string m_folder;
    std::map<QTreeWidgetItem*, ListedFileInfo> m_listedFiles;
    std::set<std::string> m_listedNames;
    QString m_searchText;
    TransferQueueManager* mp_manager = nullptr;
    PeerMessenger* mp_messenger = nullptr;
};
