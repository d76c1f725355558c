#pragma once

#include "store/MemStream.h"

#include <QtGlobal>

// The masking of the obfuscated peer connections. Each frame carries a fresh 32-bit key in clear;
// 4-byte group g of what follows is XORed with the key rotated left by g + 1 bits, laid out
// little-endian (the last group may be short).

quint32 BitRotateLeft(quint32 i_value, unsigned int i_bits);

// A fresh key from four draws of rand(): the low byte of each draw, the first on top.
quint32 NewObfuscationKey();

// XORs the bytes in place with the key sequence: the key is rotated once before each 4-byte
// group, the first one included. Returns the last rotation used (the key to go on with).
quint32 MaskBytes(char* iop_bytes, qint64 i_length, quint32 i_key);

// [key][masked frame] for the framed message [u32 length][body] held from the stream's start to
// its write index; the stream is not changed.
MemStream Obfuscate(const MemStream& i_frame, quint32 i_key);
MemStream Obfuscate(const MemStream& i_frame);

// The body unmasked into a new stream. i_key is the frame's key after its first rotation, the
// one that unmasked the length.
MemStream Deobfuscate(const char* ip_body, int i_length, quint32 i_key);
