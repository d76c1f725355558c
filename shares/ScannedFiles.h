#pragma once

#include <QString>
#include <QtGlobal>

#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The regular files of one folder as the worker listed them, in listing order, kept compactly for
// the hand-over to the window's thread: the names' UTF-8 bytes end to end in one buffer, and per
// file where its name ends and its size. A million files so take one allocation per folder instead
// of one per name, and the merge reads the bytes it stores without converting them again.
class ScannedFiles {
public:
    using Entry = std::pair<QString, qint64>;

    void reserve(std::size_t i_files);
    // The name as a stored value holds it: UTF-8 up to the first NUL.
    void add(const QString& i_name, qint64 i_size);
    // Gives back what reserve() took beyond what was added.
    void shrink();

    std::size_t size() const { return m_sizes.size(); }
    bool empty() const { return m_sizes.empty(); }
    std::string_view nameBytes(std::size_t i_index) const;
    QString name(std::size_t i_index) const;
    qint64 fileSize(std::size_t i_index) const { return m_sizes[i_index]; }
    Entry operator[](std::size_t i_index) const { return {name(i_index), fileSize(i_index)}; }

    class const_iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = Entry;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = Entry;

        const_iterator(const ScannedFiles* i_files, std::size_t i_index)
            : m_files(i_files), m_index(i_index) {}
        Entry operator*() const { return (*m_files)[m_index]; }
        const_iterator& operator++() {
            ++m_index;
            return *this;
        }
        bool operator==(const const_iterator& i_other) const { return m_index == i_other.m_index; }
        bool operator!=(const const_iterator& i_other) const { return m_index != i_other.m_index; }

    private:
        const ScannedFiles* m_files;
        std::size_t m_index;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

private:
    std::string m_names;
    std::vector<std::size_t> m_ends;
    std::vector<qint64> m_sizes;
};
