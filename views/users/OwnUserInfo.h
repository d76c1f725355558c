#pragma once

#include "peer/PeerMessageDecoders.h"

#include <QString>

class UploadQueueProvider;

// What the local user tells another user who asks for user information, read now from the settings
// and the upload queue. The picture goes only when the whole message fits one peer message; else
// it is left out and a line is logged for i_asker.
UserInfoReply OwnUserInfo(UploadQueueProvider* ip_uploads, const QString& i_asker);
