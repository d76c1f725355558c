#pragma once

#include "store/DataHandler.h"
#include "store/Item.h"
#include "store/ItemSet.h"

#include <QObject>

class QMenu;
class TransfersForm;

// Fills a context menu with the actions for a set of uploads and carries them out; the set follows
// removals from the store while the menu runs.
class UploadMenuOptions : public QObject, public DataHandler {
    Q_OBJECT
public:
    UploadMenuOptions(QMenu* menu, ItemSet entries, TransfersForm* form, QObject* parent);
    ~UploadMenuOptions() override;

    const ItemSet& entries() const { return m_entries; }

    void onUploadEntryRemoved(Item i_entry);

public slots:
    void OnRemoveUploads();
    void OnOpenFile();
    void OnOpenFolder();

private:
    ItemSet m_entries;
    TransfersForm* mp_form = nullptr;
};
