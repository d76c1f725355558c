#include "store/TextHelpers.h"

#include "store/ExtendedAsciiTranslator.h"

#include <QRegExp>
#include <QStringList>
#include <QtGlobal>

#include <cctype>
#include <cstring>

namespace {

bool IsSeparator(char i_c) {
    return i_c == '/' || i_c == '\\';
}

// The path with one trailing separator dropped.
std::string DropOneTrailingSeparator(const std::string& i_path) {
    if (!i_path.empty() && IsSeparator(i_path.back()))
        return i_path.substr(0, i_path.size() - 1);
    return i_path;
}

} // namespace

std::string GetFolder(const std::string& i_path) {
    if (i_path.empty())
        return std::string();
    const std::string trimmed = DropOneTrailingSeparator(i_path);
    const std::string::size_type pos = trimmed.find_last_of("/\\");
    if (pos == std::string::npos)
        return trimmed;
    return trimmed.substr(0, pos);
}

std::string GetFileName(const std::string& i_path) {
    if (i_path.empty())
        return std::string();
    const std::string trimmed = DropOneTrailingSeparator(i_path);
    const std::string::size_type pos = trimmed.find_last_of("/\\");
    if (pos == std::string::npos)
        return trimmed;
    return trimmed.substr(pos + 1);
}

std::string GetParentFolder(const std::string& i_path) {
    if (i_path.empty())
        return std::string();
    std::string rest = i_path;
    while (!rest.empty() && rest.back() == '\\')
        rest.pop_back();
    if (rest.empty())
        return std::string();
    return GetFolder(rest);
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
    QString path = i_path;
    QString result;
    bool first = true;
    while (!path.isEmpty()) {
        const QChar last = path.at(path.size() - 1);
        if (last == QLatin1Char('/') || last == QLatin1Char('\\')) {
            path.chop(1);
            continue;
        }
        if (!first)
            result += QLatin1Char('/');
        first = false;
        const int pos = qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
        if (pos < 0) {
            result += path;
            path.clear();
        } else {
            result += path.mid(pos + 1);
            path.truncate(pos);
        }
    }
    return result;
}

std::string StringReplace(const std::string& i_text, const std::string& i_from, const std::string& i_to) {
    if (i_from.empty())
        return i_text;
    std::string result = i_text;
    std::string::size_type pos = 0;
    while ((pos = result.find(i_from, pos)) != std::string::npos) {
        result.replace(pos, i_from.size(), i_to);
        pos += i_to.size();
    }
    return result;
}

int findFirstOf(const QString& i_text, const QString& i_chars, int i_from) {
    int best = -1;
    for (const QChar c : i_chars) {
        const int pos = i_text.indexOf(c, i_from);
        if (pos >= 0 && (best < 0 || pos < best))
            best = pos;
    }
    return best;
}

int findLastOf(const QString& i_text, const QString& i_chars, int i_from) {
    int best = -1;
    for (const QChar c : i_chars) {
        const int pos = i_text.lastIndexOf(c, i_from);
        if (pos > best)
            best = pos;
    }
    return best;
}

QString EscapeHTML(const QString& i_text) {
    QString text = i_text;
    text.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    text.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    text.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    text.replace(QLatin1String("  "), QLatin1String(" &nbsp;"));
    return text;
}

QString ConvertLinks(const QString& i_text) {
    static const QRegExp link(
        QStringLiteral("(\\bhttps?://[-a-zA-Z0-9+&@#/%?=~_|!:,.;]*[a-zA-Z0-9+&@#/%=~_|])"), Qt::CaseSensitive,
        QRegExp::RegExp);
    QString text = i_text;
    QRegExp rx(link);
    text.replace(rx, QStringLiteral("<a href=\"\\1\">\\1</a>"));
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
