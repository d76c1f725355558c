/*
 * Masks and unmasks frames by XOR with a rotating 32-bit key. Since XOR undoes itself, MaskBytes
 * serves both directions. The key it returns lets a later call carry on where an earlier one
 * stopped, provided the earlier length was a multiple of four. Nothing is remembered between
 * calls, so the caller has to carry that key along.
 */
#include "peer/Obfuscation.h"

#include <QtEndian>

#include <cstdlib>
#include <cstring>

quint32 BitRotateLeft(quint32 i_value, unsigned int i_bits) {
    // Reducing the count to 0..31 and returning early at 0 avoids a shift by 32, which is
    // undefined for a 32-bit value.
    i_bits &= 31u;
    if (i_bits == 0)
        return i_value;
    return (i_value << i_bits) | (i_value >> (32u - i_bits));
}

quint32 NewObfuscationKey() {
    const quint32 r1 = static_cast<quint32>(std::rand());
    const quint32 r2 = static_cast<quint32>(std::rand());
    const quint32 r3 = static_cast<quint32>(std::rand());
    const quint32 r4 = static_cast<quint32>(std::rand());
    return (r1 << 24) | ((r2 & 0xFFu) << 16) | ((r3 & 0xFFu) << 8) | (r4 & 0xFFu);
}

quint32 MaskBytes(char* iop_bytes, qint64 i_length, quint32 i_key) {
    unsigned char* bytes = reinterpret_cast<unsigned char*>(iop_bytes);
    quint32 k = i_key;
    qint64 i = 0;
    // Whole groups: one rotation and four XORs each.
    for (; i + 4 <= i_length; i += 4) {
        // With key 0x80000001 the first rotation gives 0x00000003, so byte 0 is XORed with 3 and
        // bytes 1 to 3 with 0; the second group then uses 0x00000006.
        k = BitRotateLeft(k, 1);
        bytes[i] ^= static_cast<unsigned char>(k);
        bytes[i + 1] ^= static_cast<unsigned char>(k >> 8);
        bytes[i + 2] ^= static_cast<unsigned char>(k >> 16);
        bytes[i + 3] ^= static_cast<unsigned char>(k >> 24);
    }
    if (i < i_length) {
        k = BitRotateLeft(k, 1);
        for (int b = 0; i < i_length; ++i, ++b)
            bytes[i] ^= static_cast<unsigned char>(k >> (8 * b));
    }
    return k;
}

MemStream Obfuscate(const MemStream& i_frame, quint32 i_key) {
    const int length = i_frame.GetWriteIndex();
    MemStream out;
    out.EnsureBufferCapacity(length + 4);
    char* target = out.GetWriteBuffer();
    const quint32 key = qToLittleEndian(i_key);
    std::memcpy(target, &key, 4);
    if (length > 0)
        std::memcpy(target + 4, i_frame.GetBuffer(), static_cast<std::size_t>(length));
    MaskBytes(target + 4, length, i_key);
    out.AdvanceWriteIndex(length + 4);
    return out;
}

MemStream Obfuscate(const MemStream& i_frame) {
    return Obfuscate(i_frame, NewObfuscationKey());
}

MemStream Deobfuscate(const char* ip_body, int i_length, quint32 i_key) {
    MemStream out;
    if (i_length <= 0)
        return out;
    out.EnsureBufferCapacity(i_length);
    std::memcpy(out.GetWriteBuffer(), ip_body, static_cast<std::size_t>(i_length));
    // The length took up the first group, so the rotation MaskBytes makes before its first group
    // here yields the key of the second.
    MaskBytes(out.GetWriteBuffer(), i_length, i_key);
    out.AdvanceWriteIndex(i_length);
    return out;
}
