#pragma once

#include "store/DataHandler.h"
#include "store/Item.h"

#include <QString>

#include <string>

class QTextCodec;

// Decodes 8-bit text that is not valid UTF-8 through the code page chosen in the setting
// "extended_ascii_codepage"; Latin-1 while none is chosen.
class ExtendedAsciiTranslator : public DataHandler {
public:
    ExtendedAsciiTranslator();
    ~ExtendedAsciiTranslator() override;

    void OnCodePageChanges(Item i_setting);
    // The empty name chooses none ("[None]" in the options).
    void SetCodePage(std::string i_name);
    QString Translate(std::string i_bytes);

private:
    QTextCodec* m_codec = nullptr; // owned by the toolkit
};

extern ExtendedAsciiTranslator* extendedAsciiTranslator;
