#pragma once

#include "peer/PeerMessageDecoders.h"
#include "store/MemStream.h"

#include <QString>
#include <QtGlobal>

// What the peer network needs of the shared-files subsystem. The shared-folders manager
// implements it and sets gp_sharedFilesProvider while it lives; without one, share-list requests
// go unanswered.
class SharedFilesProvider {
public:
    virtual ~SharedFilesProvider() = default;

    // The complete body of message 5 for that user: the code 5, then one zlib stream of the
    // folders the user may see, an empty attribute translation table and the folders shared
    // with that user privately.
    virtual MemStream getSharedFilesMessage(QString i_user) = 0;

    // The same message as a user we know nothing of sees it, for a connection that claims the
    // name without coming from the address the server reported for it. The default leaves out
    // the private folders of the user's own list; empty when it cannot be built.
    virtual MemStream getSharedFilesMessageForUnknownUser(QString i_user) {
        MemStream stripped;
        if (!SharedFileListWithoutPrivatePart(getSharedFilesMessage(i_user), stripped))
            return MemStream();
        return stripped;
    }

    // A search that reached us through the distributed network; requests of the own user are
    // ignored, others are answered to the searching user under the given ticket.
    virtual void onDNetSearchRequest(QString i_user, quint32 i_req, QString i_searchText) = 0;
};

inline SharedFilesProvider* gp_sharedFilesProvider = nullptr;

// The global setting holding the client's own upload speed, written by the shared-files
// subsystem from the server's statistics of the own user, as a signed decimal.
constexpr const char* kUploadSpeedSetting = "upload_speed";
