// Each download owns the local file it writes: its name is chosen when the entry is made, is kept
// with the entry across restarts, and is never one that another entry of the same folder holds.
#include "transfers/TransferQueueManager.h"

#include "store/Data.h"
#include "store/ItemSet.h"
#include "store/Log.h"
#include "store/Type.h"
#include "transfers/DownloadPaths.h"

#include <QFileInfo>

namespace {

// Far more than any folder holds; past it the entry keeps the last name tried.
constexpr int kMaxNameNumber = 100000;

bool Exists(const QFileInfo& i_file) {
    return i_file.exists() || i_file.isSymLink();
}

} // namespace

QString TransferQueueManager::localFileNameOf(const Item& i_entry) {
    const Item name = i_entry.hasItem("local_file_name");
    if (name.isNotNull())
        return name.asString();
    return SafeLocalName(i_entry.hasItem("file_name").asStdString());
}

bool TransferQueueManager::localFileNameTaken(const Item& i_entry, const QString& i_name) {
    const Item name = d["local_file_name"]->hasItem(Value(i_name));
    if (name.isNull())
        return false;
    const QString complete = getDownloadTargetFolder(i_entry, true);
    const QString downloading = getDownloadTargetFolder(i_entry, false);
    for (const Item& other : name.items("download_entry"))
        if (other != i_entry && (getDownloadTargetFolder(other, true) == complete ||
                                 getDownloadTargetFolder(other, false) == downloading))
            return true;
    return false;
}

void TransferQueueManager::chooseLocalFileName(Item i_entry) {
    const Item old = i_entry.hasItem("local_file_name");
    if (old.isNotNull())
        i_entry -= old;
    const QString base = SafeLocalName(i_entry.hasItem("file_name").asStdString());
    const qint64 size = i_entry.hasItem("file_size").asInt64();
    const QString complete = getDownloadTargetFolder(i_entry, true);
    const QString downloading = getDownloadTargetFolder(i_entry, false);
    const bool split = complete != downloading;
    QString name = base;
    for (int number = 0; number <= kMaxNameNumber; ++number) {
        name = NumberedLocalName(base, number);
        if (localFileNameTaken(i_entry, name))
            continue;
        // A finished file of this size is this download already; anything else there belongs to
        // something else and is never written to.
        const QFileInfo finished(complete + "/" + name);
        if (Exists(finished)) {
            if (finished.isFile() && !finished.isSymLink() && finished.size() >= size)
                break;
            continue;
        }
        // A partial file no entry owns is resumed, unless it cannot be a part of this file.
        if (split) {
            const QFileInfo partial(downloading + "/" + name);
            if (Exists(partial) && (!partial.isFile() || partial.isSymLink() || partial.size() >= size))
                continue;
        }
        break;
    }
    i_entry += d["local_file_name"]->item(Value(name));
    if (name != base) {
        const Item user = i_entry.hasItem("user");
        Log("Transfer Queue", 2,
            QString("Local name %1 is taken, saving %2 as %3")
                .arg(base, i_entry.hasItem("file_name").asString(), name),
            user);
    }
}
