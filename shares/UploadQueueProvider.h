#pragma once

#include <QString>

// What the shared-files subsystem needs of the upload side. The transfer queue manager
// implements it and sets gp_uploadQueueProvider while it lives; without one, searches answer
// with no free slot and an empty queue, and address unsharing only sets the flag.
class UploadQueueProvider {
public:
    virtual ~UploadQueueProvider() = default;

    // Fewer uploads are active (immediate ones included) than there are upload slots.
    virtual bool isFreeToUpload() = 0;
    // The number of upload entries of all users whose status is "queued".
    virtual int queuedUploadCount() = 0;
    // Flags the user "unshared", then denies every upload entry of the user with
    // "File not shared." and removes it.
    virtual void unshareUser(QString i_user) = 0;
};

inline UploadQueueProvider* gp_uploadQueueProvider = nullptr;
