/*
 * Reads and writes the four fields in one shared order, so Read takes back what Write put out;
 * change both together.
 */
#include "server/UserStats.h"

#include "store/InputStream.h"
#include "store/OutputStream.h"

bool UserStats::Read(InputStream& i_stream) {
    return i_stream.Read(m_averageSpeed) && i_stream.Read(m_count1) && i_stream.Read(m_fileCount) &&
           i_stream.Read(m_count2);
}

bool UserStats::Write(OutputStream& i_stream) const {
    return i_stream.Write(m_averageSpeed) && i_stream.Write(m_count1) && i_stream.Write(m_fileCount) &&
           i_stream.Write(m_count2);
}
