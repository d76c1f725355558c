/*
 * Packs a folder's file names end to end into one byte buffer and cuts each out again by index,
 * using the recorded end offsets.
 */
#include "shares/ScannedFiles.h"

#include "store/TextHelpers.h"
#include "store/Value.h"

namespace {

// A guess at a name's length in bytes, for the first reservation of the buffer.
constexpr std::size_t kTypicalNameBytes = 32;

} // namespace

void ScannedFiles::reserve(std::size_t i_files) {
    m_ends.reserve(i_files);
    m_sizes.reserve(i_files);
    m_names.reserve(i_files * kTypicalNameBytes);
}

void ScannedFiles::add(const QString& i_name, qint64 i_size) {
    m_names += Value(i_name).bytes();
    m_ends.push_back(m_names.size());
    m_sizes.push_back(i_size);
}

void ScannedFiles::shrink() {
    if (m_names.capacity() > m_names.size() + m_names.size() / 4)
        m_names.shrink_to_fit();
}

std::string_view ScannedFiles::nameBytes(std::size_t i_index) const {
    // A name starts where the one before it ends: after adding "ab" and "cde" m_ends is {2, 5}, so
    // index 1 gives the three bytes from 2.
    const std::size_t start = i_index == 0 ? 0 : m_ends[i_index - 1];
    return std::string_view(m_names).substr(start, m_ends[i_index] - start);
}

QString ScannedFiles::name(std::size_t i_index) const {
    return ToQString(std::string(nameBytes(i_index)));
}
