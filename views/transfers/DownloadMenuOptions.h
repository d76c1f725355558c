#pragma once

#include "store/DataHandler.h"
#include "store/Item.h"
#include "store/ItemSet.h"

#include <QObject>
#include <QString>

class QMenu;
class TransfersForm;

// Fills a context menu with the actions for a set of downloads and carries them out. The set
// follows removals from the store while the menu runs, so an action never reaches a removed entry.
// The form that opens the menu hands over its rows and services.
class DownloadMenuOptions : public QObject, public DataHandler {
    Q_OBJECT
public:
    DownloadMenuOptions(QMenu* menu, ItemSet entries, bool oldStyle, TransfersForm* form, QObject* parent);
    ~DownloadMenuOptions() override;

    const ItemSet& entries() const { return m_entries; }

    void onDownloadEntryRemoved(Item i_entry);

public slots:
    void OnRemoveDownloads();
    void OnRerunSearch();
    void OnOpenFile();
    void OnOpenFolder();
    void OnSetFileDownloadAlert();
    void OnSetFolderDownloadAlert();
    void OnSetUserDownloadAlert();
    void OnRetryDownloads();
    void OnPauseDownloads();
    void OnResumeDownloads();

private:
    ItemSet m_entries;
    QString m_searchText;
    Item m_user;
    Item m_remoteFolder;
    bool m_oldStyle = false;
    TransfersForm* mp_form = nullptr;
};
