/*
 * Adds the open and remove actions for a set of uploads to a context menu owned by the caller. The
 * constructor stores the set, wires each action to a slot and subscribes to upload removals in the
 * store. From then on the slots work on what is left of the set, not on what was first passed in.
 */
#include "views/transfers/UploadMenuOptions.h"

#include "platform/UrlOpener.h"
#include "store/Data.h"
#include "store/EventHandler.h"
#include "store/Type.h"
#include "transfers/TransferQueueManager.h"
#include "views/transfers/TransfersForm.h"

#include <QIcon>
#include <QMenu>
#include <QUrl>

#include <vector>

namespace {

void OpenLocal(QString i_path) {
    UrlOpener::Obj()->open(QUrl::fromLocalFile(i_path.replace('\\', '/')));
}

} // namespace

UploadMenuOptions::UploadMenuOptions(QMenu* menu, ItemSet entries, TransfersForm* form, QObject* parent)
    : QObject(parent), mp_form(form) {
    // With an empty set or no menu, neither actions nor a store handler are set up.
    if (entries.empty() || !menu)
        return;
    m_entries = std::move(entries);
    if (!menu->actions().isEmpty())
        menu->addSeparator();
    const bool several = m_entries.size() > 1;
    if (!several)
        menu->addAction(QIcon(":/icons/play_icon"), tr("Open File"), this, &UploadMenuOptions::OnOpenFile);
    menu->addAction(QIcon(":/icons/folder_icon"), tr("Open Folder"), this, &UploadMenuOptions::OnOpenFolder);
    menu->addSeparator();
    menu->addAction(QIcon(":/icons/transfer_icon"), several ? tr("Remove uploads") : tr("Remove upload"),
                    this, &UploadMenuOptions::OnRemoveUploads);
    d["upload_entry"]->itemRemoved.addHandler(
        new EventHandler<UploadMenuOptions, Item>(this, &UploadMenuOptions::onUploadEntryRemoved));
}

UploadMenuOptions::~UploadMenuOptions() {
    // The store's handler points at this object, so it has to go before the object does.
    removeDataHandlers();
}

void UploadMenuOptions::onUploadEntryRemoved(Item i_entry) {
    m_entries.erase(i_entry);
}

void UploadMenuOptions::OnRemoveUploads() {
    if (!mp_form)
        return;
    // A copy, because each removal comes back through onUploadEntryRemoved and shrinks m_entries
    // while the batch is still running.
    const ItemSet entries = m_entries;
    mp_form->removeUploadsInOneBatch(entries);
}

void UploadMenuOptions::OnOpenFile() {
    // The upload may have left the store while the menu was open.
    if (m_entries.empty())
        return;
    const Item file = m_entries.item().hasItem("shared_file");
    OpenLocal(file.hasItem("shared_file_folder").asString() + "/" +
              file.hasItem("shared_file_name").asString());
}

void UploadMenuOptions::OnOpenFolder() {
    if (m_entries.empty())
        return;
    OpenLocal(m_entries.item().hasItem("shared_file").hasItem("shared_file_folder").asString());
}
