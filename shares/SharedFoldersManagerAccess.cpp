/*
 * Decides which share roots a user may see and whether one file is shared with them. Each access
 * check tests the "unshared" mark first, and the mark outweighs public, user-list and group
 * sharing. Public roots come next, then those for listed users, then those joined to the user's
 * groups. The rest carries the mark over to users at the same address and deletes the stored share
 * of a user.
 */
#include "shares/SharedFoldersManager.h"

#include "peer/PeerMessenger.h"
#include "shares/UploadQueueProvider.h"
#include "store/Data.h"
#include "store/EventHandler.h"
#include "store/PathNode.h"
#include "store/Type.h"
#include "store/TypeDeclarations.h"

namespace {

// The user's item when the store holds one; creates nothing.
Item PeekUser(const QString& i_user) {
    Type* users = d.hasType("user");
    return users ? users->hasItem(Value(i_user)) : Item();
}

bool IsUnshared(const Item& i_user) {
    return i_user.isNotNull() && i_user.isConnected("unshared");
}

ItemSet FoldersJoinedToAll(const char* i_type) {
    ItemSet folders;
    for (const Item& setting : d[i_type]->items())
        setting.items("shared_folder", folders);
    return folders;
}

} // namespace

// A user with no item or no "in_user_list" connection gets the public folders alone; a listed one
// gets the union of public, user-list and group folders.
ItemSet SharedFoldersManager::getUserSharedFolders(QString i_user) {
    const Item user = PeekUser(i_user);
    if (IsUnshared(user))
        return ItemSet();
    ItemSet folders = FoldersJoinedToAll("shared_public");
    const Item listed = user.isNull() ? Item() : user.hasItem("in_user_list");
    if (listed.isNull())
        return folders;
    folders.add(FoldersJoinedToAll("shared_userlist"));
    for (const Item& group : listed.items("user_list_group"))
        group.items("shared_folder", folders);
    return folders;
}

ItemSet SharedFoldersManager::getUserVisibleNotSharedFolders(QString i_user) {
    if (IsUnshared(PeekUser(i_user)))
        return ItemSet();
    // Set difference, so a folder that is both visible and shared counts as shared: visible {A, B}
    // less shared {B, C} leaves {A}.
    return FoldersJoinedToAll("visible_to_non_shared") - getUserSharedFolders(i_user);
}

bool SharedFoldersManager::isRequesterVouched(const QString& i_user) {
    return !peerMessenger || peerMessenger->IsRequestFromReportedAddress(i_user);
}

// Without vouching, list and group membership are ignored, but an "unshared" mark on the claimed
// name still empties the result.
ItemSet SharedFoldersManager::sharedFoldersFor(const QString& i_user, bool i_vouched) {
    if (i_vouched)
        return getUserSharedFolders(i_user);
    if (IsUnshared(PeekUser(i_user)))
        return ItemSet();
    return FoldersJoinedToAll("shared_public");
}

ItemSet SharedFoldersManager::visibleNotSharedFoldersFor(const QString& i_user, bool i_vouched) {
    if (IsUnshared(PeekUser(i_user)))
        return ItemSet();
    return FoldersJoinedToAll("visible_to_non_shared") - sharedFoldersFor(i_user, i_vouched);
}

// Runs the lookups once as vouched and once as not. An unshared or unlisted user gets equal sets
// both times, hence false.
bool SharedFoldersManager::seesMoreThanUnknownUser(const QString& i_user) {
    return sharedFoldersFor(i_user, true) != sharedFoldersFor(i_user, false) ||
           visibleNotSharedFoldersFor(i_user, true) != visibleNotSharedFoldersFor(i_user, false);
}

bool SharedFoldersManager::isFileSharedWithUser(Item i_file, QString i_user) {
    const Item user = PeekUser(i_user);
    if (IsUnshared(user))
        return false;
    // The folder can be joined to several roots; one that grants access is enough.
    const ItemSet roots = i_file.hasItem("shared_file_folder").items("shared_folder");
    for (const Item& root : roots)
        if (root.isConnected("shared_public"))
            return true;
    // A connection that only claims the name gets what a user we know nothing of gets.
    if (!isRequesterVouched(i_user))
        return false;
    const Item listed = user.isNull() ? Item() : user.hasItem("in_user_list");
    if (listed.isNull())
        return false;
    for (const Item& root : roots)
        if (root.isConnected("shared_userlist"))
            return true;
    const ItemSet userGroups = listed.items("user_list_group");
    for (const Item& root : roots)
        if (!root.items("user_list_group").common(userGroups).empty())
            return true;
    return false;
}

bool SharedFoldersManager::isUserAddressUnshared(QString i_user) {
    const Item user = PeekUser(i_user);
    const Item address = user.isNull() ? Item() : user.hasItem("user_address");
    if (address.isNull())
        return false;
    // Goes through the users joined to this address, i_user included: if A is unshared and B has
    // the same address, the answer for B is true.
    for (const Item& user : address.items("user"))
        if (IsUnshared(user))
            return true;
    return false;
}

void SharedFoldersManager::onUserAddress(Item i_user) {
    if (IsUnshared(i_user))
        return;
    const QString name = i_user.asString();
    if (!isUserAddressUnshared(name))
        return;
    // With no provider the mark is set here directly, the same connection that IsUnshared tests.
    if (gp_uploadQueueProvider)
        gp_uploadQueueProvider->unshareUser(name);
    else
        i_user += d["unshared"]->globalItem();
}

void SharedFoldersManager::subscribeUserAddress() {
    // The peer network owns these; declared here as it does, for a manager that starts without it.
    DeclareType("user_address", 2, true);
    // Many users to one address, which is why isUserAddressUnshared reads a single address but
    // loops over its users.
    DeclareRelation("user", "user_address", Many, One);
    PathNode* root = new PathNode(&d, "user");
    new PathNode(root, "user_address", ConnectEvent);
    d.addPathEventHandler(
        root, new EventHandler<SharedFoldersManager, Item>(this, &SharedFoldersManager::onUserAddress));
}

void SharedFoldersManager::removeUserShare(QString i_user) {
    const Item user = PeekUser(i_user);
    if (user.isNull())
        return;
    Item share = user.hasItem("user_share");
    if (share.isNull())
        return;
    const ItemSet folders = share.items("user_share_folder");
    for (const char* type : {"user_share_file", "user_share_folder_child", "user_share_folder_parent"}) {
        // Gathered in full before anything is removed, so that no removal changes the connections
        // still being read.
        ItemSet joined;
        for (const Item& folder : folders)
            folder.items(type, joined);
        for (Item item : joined)
            item.remove();
    }
    // The folders go only now because the items above were reached through them.
    for (Item folder : folders)
        folder.remove();
    share.remove();
}
