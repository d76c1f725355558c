#pragma once

#include "store/Item.h"
#include "views/shares/ShareTreeForm.h"

#include <QString>

class Ui_UploadForm;

// An upload tab: the own shared files as one user may see them, each file or folder picked going
// to the transfer engine as an upload to that user.
class UploadForm : public ShareTreeForm {
    Q_OBJECT

public:
    UploadForm(QString user, const SharesServices& i_services, QWidget* parent = nullptr);
    ~UploadForm() override;

    void SetShare(Item i_share);
    // Uploads the folder's files and those of every folder below it; walks without recursion.
    void UploadFolder(Item i_folder);
    // Ends the tab: its tab item and share items go now (with what the sweep then finds
    // unreachable), the tab at the next turn.
    void Delete();

    // The live upload tab an "upload_share_tab" item names, or null.
    static UploadForm* FromTabItem(const Item& i_tab);

public slots:
    void OnUploadFile();
    void OnUploadFolder();
    void OnFolderDoubleClicked(QTreeWidgetItem* ip_item, int i_column);
    void OnFileDoubleClicked(QTreeWidgetItem* ip_item, int i_column);

protected:
    QTreeWidgetItem* newFolderRow() override;
    void addFolderEntries(QMenu* ip_menu) override;
    void addFileEntries(QMenu* ip_menu) override;

private:
    // True when the engine queued the file for the user.
    bool uploadFile(const Item& i_file);
    void uploadFileRow(QTreeWidgetItem* ip_row);

    Ui_UploadForm* ui = nullptr;
};
