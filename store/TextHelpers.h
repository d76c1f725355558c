#pragma once

#include <QString>

#include <string>

// Paths from other users use backslashes, local ones slashes; the path helpers accept both.
std::string GetFolder(const std::string& i_path);
std::string GetFileName(const std::string& i_path);
std::string GetParentFolder(const std::string& i_path);
std::string GetFileExtension(const std::string& i_path);
QString ReversePathname(const QString& i_path);
std::string StringReplace(const std::string& i_text, const std::string& i_from, const std::string& i_to);
int findFirstOf(const QString& i_text, const QString& i_chars, int i_from = 0);
int findLastOf(const QString& i_text, const QString& i_chars, int i_from = -1);

QString EscapeHTML(const QString& i_text);
QString CommafyNumber(long long i_n);
QString FormatSeconds(long i_seconds);
QString RandomString(const QString& i_alphabet, int i_count);
bool GetBit(unsigned int i_value, int i_n);

// Stored or received bytes as display text: UTF-8 when the bytes are exactly valid UTF-8,
// else the chosen code page, else Latin-1.
QString ToQString(const std::string& i_bytes);
