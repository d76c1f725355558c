#pragma once

#include "peer/PeerMessageDecoders.h"

#include <QtGlobal>

class MemStream;

// Peer message 16, code first, as DecodeUserInfoReply reads it back (the description's line feeds
// are the caller's to turn into "\r\n").
void EncodeUserInfoReply(const UserInfoReply& i_reply, MemStream& o_message);

// The bytes from the code to the end of that message with a picture of i_pictureSize bytes (or
// none), so a sender can tell beforehand whether it fits one message.
quint64 UserInfoReplyLength(const QByteArray& i_descriptionUtf8, bool i_hasPicture, quint64 i_pictureSize);
