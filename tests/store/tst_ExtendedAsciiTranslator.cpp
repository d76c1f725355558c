#include "store/Data.h"
#include "store/ExtendedAsciiTranslator.h"
#include "store/MemStream.h"
#include "store/TextHelpers.h"
#include "support/WireBytes.h"

#include <QtTest>

#include <memory>

namespace {

const QChar kLatinSmallEWithAcute(0xE9);
const QChar kCyrillicCapitalI(0x0418);

// The code page as the options panel sees it: the setting's value item.
std::string StoredCodePage() {
    return Item("global", "extended_ascii_codepage").hasItem("global_value").asStdString();
}

} // namespace

class TestExtendedAsciiTranslator : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // The settings types as the application object makes them.
        d.newType("global", 0, true);
        d.newType("vglobal", 0, true);
        d.newType("global_value", 2, true);
        d["global"]->relateToType("global_value", Many, One);
        d["vglobal"]->relateToType("global_value", Many, One);
    }

    void init() {
        QVERIFY(extendedAsciiTranslator == nullptr);
        m_translator.reset(new ExtendedAsciiTranslator);
        QCOMPARE(extendedAsciiTranslator, m_translator.get());
    }

    void cleanup() {
        m_translator.reset();
        QVERIFY(extendedAsciiTranslator == nullptr);
        Item("global", "extended_ascii_codepage").disconnect("global_value");
    }

    void noCodePageIsLatin1() {
        QCOMPARE(ToQString("\xE9"), QString(kLatinSmallEWithAcute));
        QCOMPARE(m_translator->Translate("\xE9\xE8"), QString::fromLatin1("\xE9\xE8"));
    }

    void codePageFollowsSetting() {
        m_translator->SetCodePage("KOI8-R");
        QCOMPARE(StoredCodePage(), std::string("KOI8-R"));
        QCOMPARE(ToQString("\xE9"), QString(kCyrillicCapitalI));
        // Valid UTF-8 is never sent to the code page.
        QCOMPARE(ToQString("\xC3\xA9"), QString(kLatinSmallEWithAcute));
        // The string reader decodes received text the same way.
        MemStream stream = StreamOf(WireBytes().str("\xE9"));
        QString text;
        QVERIFY(stream.Read(text));
        QCOMPARE(text, QString(kCyrillicCapitalI));

        // "[None]" returns to Latin-1.
        m_translator->SetCodePage("");
        QCOMPARE(StoredCodePage(), std::string());
        QCOMPARE(ToQString("\xE9"), QString(kLatinSmallEWithAcute));
    }

    void settingChangedDirectly() {
        // Anything that joins the setting to a value moves the translator, not only SetCodePage.
        Item("global", "extended_ascii_codepage").connect(Item("global_value", "KOI8-R"));
        QCOMPARE(ToQString("\xE9"), QString(kCyrillicCapitalI));
        Item("global", "extended_ascii_codepage").connect(Item("global_value", "windows-1251"));
        QCOMPARE(ToQString("\xC8"), QString(kCyrillicCapitalI));
    }

    void unknownCodePageIsLatin1() {
        m_translator->SetCodePage("KOI8-R");
        m_translator->SetCodePage("no-such-codepage");
        QCOMPARE(ToQString("\xE9"), QString(kLatinSmallEWithAcute));
    }

    void otherSettingsLeaveCodePage() {
        m_translator->SetCodePage("KOI8-R");
        Item("global", "some_other_setting").connect(Item("global_value", "windows-1252"));
        QCOMPARE(ToQString("\xE9"), QString(kCyrillicCapitalI));
    }

    void storedValueNotReadAtConstruction() {
        // The translator follows changes only; a value joined before it exists is not applied.
        m_translator->SetCodePage("KOI8-R");
        m_translator.reset();
        m_translator.reset(new ExtendedAsciiTranslator);
        QCOMPARE(StoredCodePage(), std::string("KOI8-R"));
        QCOMPARE(ToQString("\xE9"), QString(kLatinSmallEWithAcute));
    }

    void translateCutsAtNul() {
        m_translator->SetCodePage("KOI8-R");
        QCOMPARE(m_translator->Translate(std::string("\xE9\0\xE9", 3)), QString(kCyrillicCapitalI));
    }

private:
    std::unique_ptr<ExtendedAsciiTranslator> m_translator;
};

QTEST_GUILESS_MAIN(TestExtendedAsciiTranslator)
#include "tst_ExtendedAsciiTranslator.moc"
