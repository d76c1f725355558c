#pragma once

#include "shares/UploadQueueProvider.h"

#include <QString>
#include <QStringList>

// Stands in for the transfer queue manager while it lives (sets gp_uploadQueueProvider): the
// free-slot flag and the queue length are whatever the test sets, and unshared users are recorded.
class FakeUploadQueue : public UploadQueueProvider {
public:
    FakeUploadQueue();
    ~FakeUploadQueue() override;
    FakeUploadQueue(const FakeUploadQueue&) = delete;
    FakeUploadQueue& operator=(const FakeUploadQueue&) = delete;

    bool isFreeToUpload() override { return freeToUpload; }
    int queuedUploadCount() override { return queuedCount; }
    void unshareUser(QString i_user) override { unsharedUsers << i_user; }

    bool freeToUpload = true;
    int queuedCount = 0;
    QStringList unsharedUsers;

private:
    UploadQueueProvider* mp_previous = nullptr;
};
