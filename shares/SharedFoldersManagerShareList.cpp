// The own share as another user may see it: the share list and the contents of one folder.
#include "shares/SharedFoldersManager.h"

#include "peer/PeerMessageCodes.h"
#include "peer/PeerMessenger.h"
#include "store/Data.h"
#include "store/Log.h"
#include "store/MemStream.h"

namespace {

// The folders at or below the given share roots.
ItemSet FoldersOf(const ItemSet& i_roots) {
    ItemSet folders;
    for (Item root : i_roots)
        folders.add(root.items("shared_file_folder"));
    return folders;
}

} // namespace

// Takes the user as vouched without asking isRequesterVouched. io_table stays as the caller passed
// it, since the overload called here works with a table of its own.
void SharedFoldersManager::getSharedFilesAsUserShare(QString i_user, FileInfoMap& o_public,
                                                     FileInfoMap& o_private,
                                                     AttributeTranslationTable& io_table) {
    getSharedFilesAsUserShare(i_user, true, o_public, o_private);
    (void)io_table;
}

void SharedFoldersManager::getSharedFilesAsUserShare(QString i_user, bool i_vouched, FileInfoMap& o_public,
                                                     FileInfoMap& o_private) {
    AttributeTranslationTable table;
    const ItemSet publicFolders = FoldersOf(sharedFoldersFor(i_user, i_vouched));
    // A folder can lie under both a shared root and one that is only visible. Taking the public
    // folders away lists it once, as public.
    const ItemSet privateFolders = FoldersOf(visibleNotSharedFoldersFor(i_user, i_vouched)) - publicFolders;
    for (Item folder : publicFolders)
        folderItemToFileInfoMap(folder, o_public, table);
    for (Item folder : privateFolders)
        folderItemToFileInfoMap(folder, o_private, table);
}

void SharedFoldersManager::folderItemToFileInfoMap(Item i_folder, FileInfoMap& o_files,
                                                   AttributeTranslationTable& /*io_table*/) {
    const QString coded = getSharedFileFolderCodedPath(i_folder);
    // Never listed under its local path or an empty name.
    if (coded.isEmpty())
        return;
    // The key is the coded path with backslashes, so "a/b" is filed as "a\b". Looking it up
    // creates the entry, so a folder without files is still listed.
    FileInfoSet& files = o_files[QString(coded).replace('/', '\\').toUtf8().toStdString()];
    const AudioTypes audio;
    for (Item file : i_folder.items("shared_file")) {
        FileInfo info;
        info.name = file.hasItem("shared_file_name").asStdString();
        info.size = file.hasItem("shared_file_size").asInt64();
        info.attributes = audioAttributes(file, audio);
        files.insert(info);
    }
}

MemStream SharedFoldersManager::getSharedFilesMessage(QString i_user) {
    return sharedFilesMessage(i_user, isRequesterVouched(i_user));
}

// Does not ask isRequesterVouched: the list holds just what an unvouched user may see.
MemStream SharedFoldersManager::getSharedFilesMessageForUnknownUser(QString i_user) {
    return sharedFilesMessage(i_user, false);
}

MemStream SharedFoldersManager::sharedFilesMessage(QString i_user, bool i_vouched) {
    Log("Shared", 1, QString("Shared file list requested by user %1").arg(i_user), Item());
    FileInfoMap publicFiles;
    FileInfoMap privateFiles;
    // Nothing fills this table. It is written between the two maps, so the private files come
    // after it in the body.
    AttributeTranslationTable table;
    getSharedFilesAsUserShare(i_user, i_vouched, publicFiles, privateFiles);
    MemStream body;
    (void)(body.Write(publicFiles) && body.Write(table) && body.Write(privateFiles));
    MemStream message;
    // The empty stream is the caller's sign that compression failed; the user is named only in the
    // log.
    if (!compressMessage(PM_SHARED_FILE_LIST, body, message)) {
        Log("Shared", 1, QString("Could not compress the shared file list for user %1").arg(i_user), Item());
        return MemStream();
    }
    return message;
}

// An unknown folder, one not shared with the user and one without a coded path all get no reply at
// all.
void SharedFoldersManager::onFilesInFoldersRequested(QString i_user, uint i_req, QString i_folder) {
    // The lookup needs the local path with forward slashes, whichever separator the peer used.
    const QString local = decodePath(i_folder).replace('\\', '/');
    // Found, never created: the text comes from the peer.
    const Item folder = d["shared_file_folder"]->hasItem(Value(local));
    if (folder.isNull())
        return;
    // Access is decided by the roots, not the folder itself: one root in common with those open to
    // the user is enough.
    const ItemSet roots = folder.items("shared_folder");
    if (roots.common(sharedFoldersFor(i_user, isRequesterVouched(i_user))).empty())
        return;
    // A folder that a user we know nothing of could not open goes only to the reported address.
    const bool restricted = roots.common(sharedFoldersFor(i_user, false)).empty();
    // The share list leaves out a folder without a coded path, so its contents are not given here
    // either.
    if (getSharedFileFolderCodedPath(folder).isEmpty())
        return;
    FileInfoSet files;
    for (Item file : folder.items("shared_file")) {
        // Attributes are left unset here, unlike in the share list.
        FileInfo info;
        info.name = file.hasItem("shared_file_name").asStdString();
        info.size = file.hasItem("shared_file_size").asInt64();
        files.insert(info);
    }
    MemStream body;
    // The request number and folder text go back as the peer sent them; the decoded local path
    // stays out of the reply.
    body.Write(static_cast<unsigned int>(i_req));
    body.Write(i_folder);
    body.Write(1u);
    body.Write(i_folder);
    body.Write(files);
    MemStream message;
    if (!compressMessage(PM_SHARED_FILES_IN_FOLDER, body, message)) {
        Log("Shared", 1, QString("Could not compress the folder contents for user %1").arg(i_user), Item());
        return;
    }
    // Without a messenger the finished message is dropped.
    if (peerMessenger && restricted)
        peerMessenger->SendMessageToReportedAddress(i_user, message);
    else if (peerMessenger)
        peerMessenger->SendMessage(i_user, message);
}
