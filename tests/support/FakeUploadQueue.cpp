/*
 * Remembers the provider it displaces, so nested fakes must be destroyed in reverse order.
 */
#include "support/FakeUploadQueue.h"

FakeUploadQueue::FakeUploadQueue() : mp_previous(gp_uploadQueueProvider) {
    gp_uploadQueueProvider = this;
}

FakeUploadQueue::~FakeUploadQueue() {
    if (gp_uploadQueueProvider == this)
        gp_uploadQueueProvider = mp_previous;
}
