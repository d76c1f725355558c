#pragma once

#include "store/Stream.h"

class QFile;

// The wire encoding's readers and writers on an open file; a short read or write fails the
// operation as it does on a memory buffer.
class QFileStreamer : public Stream {
public:
    explicit QFileStreamer(QFile& i_file) : m_file(i_file) {}

    bool ReadBuffer(void* op_buffer, unsigned long i_length) override;
    bool WriteBuffer(const void* ip_buffer, unsigned long i_length) override;

private:
    QFile& m_file;
};
