/*
 * Decodes bytes through a text codec that follows a setting in the store. The constructor
 * subscribes to that setting, the handler turns each new value into a codec pointer, and decoding
 * uses whatever pointer is current. Choosing a page therefore only writes the setting; the codec
 * changes through the resulting event.
 */
#include "store/ExtendedAsciiTranslator.h"

#include "store/Data.h"
#include "store/EventHandler.h"
#include "store/PathNode.h"

#include <QByteArray>
#include <QTextCodec>

#include <cstring>

ExtendedAsciiTranslator* extendedAsciiTranslator = nullptr;

namespace {
const char* const kSettingName = "extended_ascii_codepage";
}

ExtendedAsciiTranslator::ExtendedAsciiTranslator() {
    extendedAsciiTranslator = this;
    PathNode* root = new PathNode(Item("global", kSettingName));
    new PathNode(root, "global_value", ConnectEvent);
    d.addPathEventHandler(root, new EventHandler<ExtendedAsciiTranslator, Item>(
                                    this, &ExtendedAsciiTranslator::OnCodePageChanges));
}

ExtendedAsciiTranslator::~ExtendedAsciiTranslator() {
    // Cleared only while it still points here, so destroying an older translator leaves a newer
    // one registered.
    if (extendedAsciiTranslator == this)
        extendedAsciiTranslator = nullptr;
}

void ExtendedAsciiTranslator::OnCodePageChanges(Item i_setting) {
    const std::string name = i_setting.hasItem("global_value").asStdString();
    if (name.empty()) {
        m_codec = nullptr;
        return;
    }
    // An unknown name yields null, which decodes as Latin-1 just like the empty name.
    m_codec = QTextCodec::codecForName(QByteArray(name.data(), static_cast<int>(name.size())));
}

void ExtendedAsciiTranslator::SetCodePage(std::string i_name) {
    Item("global", kSettingName).connect(Item("global_value", Value(std::move(i_name))));
}

QString ExtendedAsciiTranslator::Translate(std::string i_bytes) {
    // Decoding stops at the first NUL: the five bytes "ab\0cd" give length 2.
    const int length = static_cast<int>(strnlen(i_bytes.data(), i_bytes.size()));
    if (m_codec)
        return m_codec->toUnicode(i_bytes.data(), length);
    return QString::fromLatin1(i_bytes.data(), length);
}
