#include "store/Value.h"

#include <QByteArray>

#include <cstring>

Value::Value(const char* i_text) {
    if (i_text)
        m_bytes.assign(i_text, std::strlen(i_text));
}

Value::Value(const QString& i_text) {
    const QByteArray utf8 = i_text.toUtf8();
    // Cut at the first NUL: such a value must read back as the C string callers pass.
    const char* nul = static_cast<const char*>(std::memchr(utf8.constData(), '\0', utf8.size()));
    m_bytes.assign(utf8.constData(), nul ? nul - utf8.constData() : utf8.size());
}

Value::Value(int i_number) : m_bytes(std::to_string(i_number)) {}

Value::Value(unsigned int i_number) : m_bytes(std::to_string(i_number)) {}

Value::Value(long long i_number) : m_bytes(std::to_string(i_number)) {}

Value::Value(unsigned long i_number) : m_bytes(std::to_string(i_number)) {}

Value::Value(unsigned long long i_number) : m_bytes(std::to_string(i_number)) {}
