/*
 * Passes each block straight to the QFile and compares the count it returns with the length asked,
 * so an error and a short count both give false.
 */
#include "store/QFileStreamer.h"

#include <QFile>

bool QFileStreamer::ReadBuffer(void* op_buffer, unsigned long i_length) {
    const qint64 length = static_cast<qint64>(i_length);
    return m_file.read(static_cast<char*>(op_buffer), length) == length;
}

bool QFileStreamer::WriteBuffer(const void* ip_buffer, unsigned long i_length) {
    const qint64 length = static_cast<qint64>(i_length);
    return m_file.write(static_cast<const char*>(ip_buffer), length) == length;
}
