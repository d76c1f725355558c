#include "store/TextHelpers.h"

#include "store/ExtendedAsciiTranslator.h"

#include <QStringList>
#include <QtGlobal>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

bool IsSeparator(char i_c) {
    return i_c == '/' || i_c == '\\';
}

bool IsSeparator(QChar i_c) {
    return i_c == QLatin1Char('/') || i_c == QLatin1Char('\\');
}

// The length of the path with one trailing separator dropped.
std::string::size_type TrimmedLength(const std::string& i_path) {
    return !i_path.empty() && IsSeparator(i_path.back()) ? i_path.size() - 1 : i_path.size();
}

// The position of the last separator before i_end, npos when none.
std::string::size_type LastSeparator(const std::string& i_path, std::string::size_type i_end) {
    for (std::string::size_type pos = i_end; pos > 0; --pos)
        if (IsSeparator(i_path[pos - 1]))
            return pos - 1;
    return std::string::npos;
}

} // namespace

// Every path helper walks its path once: names from the network may be 131,072 bytes long and
// many of them arrive in one reply.

std::string GetFolder(const std::string& i_path) {
    if (i_path.empty())
        return std::string();
    const std::string::size_type length = TrimmedLength(i_path);
    const std::string::size_type pos = LastSeparator(i_path, length);
    return i_path.substr(0, pos == std::string::npos ? length : pos);
}

std::string GetFileName(const std::string& i_path) {
    if (i_path.empty())
        return std::string();
    const std::string::size_type length = TrimmedLength(i_path);
    const std::string::size_type pos = LastSeparator(i_path, length);
    if (pos == std::string::npos)
        return i_path.substr(0, length);
    return i_path.substr(pos + 1, length - pos - 1);
}

std::string GetParentFolder(const std::string& i_path) {
    std::string::size_type length = i_path.size();
    while (length > 0 && i_path[length - 1] == '\\')
        --length;
    if (length == 0)
        return std::string();
    // GetFolder of what is left, without copying it first.
    if (IsSeparator(i_path[length - 1]))
        --length;
    const std::string::size_type pos = LastSeparator(i_path, length);
    return i_path.substr(0, pos == std::string::npos ? length : pos);
}

std::string GetFileExtension(const std::string& i_path) {
    const std::string::size_type pos = i_path.rfind('.');
    if (pos == std::string::npos)
        return std::string();
    std::string ext = i_path.substr(pos + 1);
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

QString ReversePathname(const QString& i_path) {
    const QChar* path = i_path.constData();
    // Never longer than the path, so written in place into one buffer: first every character from
    // the last on, each run of separators one '/' and none at either end, then each component
    // turned back. A path can hold a component per two characters, so no pass works per component.
    QString result(i_path.size(), Qt::Uninitialized);
    QChar* const first = result.data();
    QChar* out = first;
    bool separated = false;
    for (int i = i_path.size(); i-- > 0;) {
        const QChar c = path[i];
        if (IsSeparator(c)) {
            separated = out != first;
            continue;
        }
        if (separated) {
            *out++ = QLatin1Char('/');
            separated = false;
        }
        *out++ = c;
    }
    QChar* start = first;
    for (QChar* at = first; at != out; ++at) {
        if (*at == QLatin1Char('/')) {
            std::reverse(start, at);
            start = at + 1;
        }
    }
    std::reverse(start, out);
    result.truncate(static_cast<int>(out - first));
    return result;
}

std::string StringReplace(const std::string& i_text, const std::string& i_from, const std::string& i_to) {
    if (i_from.empty())
        return i_text;
    std::string result;
    result.reserve(i_text.size());
    std::string::size_type done = 0;
    std::string::size_type pos = 0;
    while ((pos = i_text.find(i_from, done)) != std::string::npos) {
        result.append(i_text, done, pos - done);
        result += i_to;
        done = pos + i_from.size();
    }
    result.append(i_text, done, std::string::npos);
    return result;
}

int findFirstOf(const QString& i_text, const QString& i_chars, int i_from) {
    if (i_chars.isEmpty())
        return -1;
    const int length = i_text.size();
    // As the toolkit's forward search takes a start before the text.
    int pos = i_from < 0 ? qMax(i_from + length, 0) : i_from;
    for (; pos < length; ++pos)
        if (i_chars.contains(i_text.at(pos)))
            return pos;
    return -1;
}

int findLastOf(const QString& i_text, const QString& i_chars, int i_from) {
    if (i_chars.isEmpty())
        return -1;
    const int length = i_text.size();
    // As the toolkit's backward search: -1 is the last character, a start outside finds nothing.
    const int from = i_from < 0 ? i_from + length : i_from;
    if (from < 0 || from >= length)
        return -1;
    for (int pos = from; pos >= 0; --pos)
        if (i_chars.contains(i_text.at(pos)))
            return pos;
    return -1;
}

QString EscapeHTML(const QString& i_text) {
    QString text = i_text;
    text.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    text.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    text.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    text.replace(QLatin1String("  "), QLatin1String(" &nbsp;"));
    return text;
}

QString CommafyNumber(long long i_n) {
    if (i_n <= 0)
        return QString();
    const QString digits = QString::number(i_n);
    QString result;
    const int len = digits.size();
    for (int i = 0; i < len; ++i) {
        if (i > 0 && (len - i) % 3 == 0)
            result += QLatin1Char(',');
        result += digits.at(i);
    }
    return result;
}

QString FormatSeconds(long i_seconds) {
    const long d = i_seconds / 86400;
    const long h = i_seconds / 3600 - 24 * d;
    const long m = i_seconds / 60 - 60 * (i_seconds / 3600);
    const long s = i_seconds % 60;
    QString result;
    if (d != 0)
        result += QString::number(d) + QLatin1Char('d');
    if (d != 0 || h != 0)
        result += QString::number(h) + QLatin1Char('h');
    result += QString::number(m) + QLatin1Char('m');
    result += QString::number(s) + QLatin1Char('s');
    return result;
}

QString RandomString(const QString& i_alphabet, int i_count) {
    QString result;
    if (i_alphabet.isEmpty() || i_count <= 0)
        return result;
    result.reserve(i_count);
    // qrand() on purpose: the codes follow the toolkit's unseeded generator.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    for (int i = 0; i < i_count; ++i)
        result += i_alphabet.at(qrand() % i_alphabet.size());
    QT_WARNING_POP
    return result;
}

bool GetBit(unsigned int i_value, int i_n) {
    if (i_n < 1 || i_n > 32)
        return false;
    return (i_value >> (i_n - 1)) & 1u;
}

QString ToQString(const std::string& i_bytes) {
    const char* data = i_bytes.data();
    const std::size_t upToNul = strnlen(data, i_bytes.size());
    const QString text = QString::fromUtf8(data, static_cast<int>(upToNul));
    const QByteArray again = text.toUtf8();
    if (static_cast<std::size_t>(again.size()) == i_bytes.size() &&
        std::memcmp(again.constData(), data, i_bytes.size()) == 0)
        return text;
    if (extendedAsciiTranslator)
        return extendedAsciiTranslator->Translate(i_bytes);
    return QString::fromLatin1(data, static_cast<int>(upToNul));
}
