#pragma once

#include "store/Item.h"
#include "views/shares/ShareTreeForm.h"

#include <QString>

#include <string>

class QShowEvent;
class QTextBrowser;
class QXmlStreamWriter;
class Ui_ShareForm;

// A browse tab: another user's share as a folder tree with the files of the current folder, from
// which the user downloads files and folders, exports the share and browses the user again.
class ShareForm : public ShareTreeForm {
    Q_OBJECT

public:
    ShareForm(QString user, const SharesServices& i_services, QWidget* parent = nullptr);
    ~ShareForm() override;

    // Shows the share, once: a tab that already shows one keeps its rows and their downloads.
    void SetShare(Item i_share);
    void BrowseToFolder(QString i_folder);
    // The same by the path's bytes as the share holds them, which need not be UTF-8.
    void BrowseToFolderBytes(const std::string& i_folder);
    // Ends the tab: the user's stored share and the tab item go now, the tab at the next turn.
    void Delete();
    void DownloadFolder(Item i_folder, bool i_isSubfolder, bool i_paused);
    void ExportToFile(QString i_fileName);
    // Writes the row's folder element with everything below it; walks without recursion.
    void WriteSharedFolderToXML(QXmlStreamWriter& io_writer, QTreeWidgetItem* ip_row);

    QTextBrowser* messageBrowser() const;
    bool isAnswered() const { return m_answered; }
    // Folders of a share are shown (or being filled in).
    bool showsShare() const { return m_showsShare; }
    // The user's list held more than i_bound files and folders and was not kept.
    void ShowShareRefused(qint64 i_bound);
    QString pendingFolder() const { return QString::fromStdString(m_pendingFolder); }

    // The live browse tab a "user_share_tab" item names, or null.
    static ShareForm* FromTabItem(const Item& i_tab);

public slots:
    void OnConnectionToUserFailed(QString i_user, QString i_connectionType);
    void OnFolderDoubleClicked(QTreeWidgetItem* ip_item, int i_column);
    void OnFileDoubleClicked(QTreeWidgetItem* ip_item, int i_column);
    void OnDownloadFolder();
    void OnQueueFolderPaused();
    void OnDownloadFile();
    void OnActionBarTriggered(QWidget* ip_widget, QString i_action) override;

signals:
    // Re-Browse: the page replaces this tab with a fresh one that asks the user again.
    void rebrowseRequested(QString i_user);

protected:
    void showEvent(QShowEvent* ip_event) override;
    QTreeWidgetItem* newFolderRow() override;
    void folderRowsBuilt() override;
    void addFolderEntries(QMenu* ip_menu) override;
    void addFileEntries(QMenu* ip_menu) override;

private:
    void OnUserShareItemRemoved(Item i_item);
    void OnDownloadFoldersOnDoubleClickToggled(Item i_setting);
    void downloadFileRow(QTreeWidgetItem* ip_row);
    void reportEvent(QWidget* ip_widget);
    void showExportFailure(const QString& i_fileName);

    Ui_ShareForm* ui = nullptr;
    bool m_answered = false;
    bool m_showsShare = false;
    bool m_removalSubscribed = false;
    std::string m_pendingFolder;
};
