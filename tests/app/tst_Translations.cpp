// Each compiled-in language, installed as at start-up, shows its own texts in the window: a main
// tab, an options label, a search results header, a menu entry and a message box, each compared
// with what its .ts file says; and no label or button of the window's pages is cut at its designed
// size. Each language runs in a child process, since the translator is installed before the window
// is made and the window starts once per process.
#include "StartedWindow.h"

#include "app/Translations.h"
#include "views/users/UserMenuOptions.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QStyle>
#include <QTabWidget>
#include <QTreeWidget>
#include <QXmlStreamReader>

#include <cstdio>

namespace {

const char kLanguageVariable[] = "BRINDLEX_TEST_LANGUAGE";
// The smallest window the English texts allow, "width height": no language may need more.
const char kEnglishMinimumVariable[] = "BRINDLEX_TEST_ENGLISH_MINIMUM";

// The translations of a .ts file by context and source text.
using Translations = QHash<QPair<QString, QString>, QString>;

Translations ReadTranslations(const QString& i_path) {
    Translations found;
    QFile file(i_path);
    if (!file.open(QIODevice::ReadOnly))
        return found;
    QXmlStreamReader xml(&file);
    QString context, source, translation;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name"))
            context = xml.readElementText();
        else if (xml.name() == QLatin1String("source"))
            source = xml.readElementText();
        else if (xml.name() == QLatin1String("translation"))
            found.insert({context, source}, xml.readElementText());
    }
    return found;
}

// Every text the widget and its children show: labels, buttons, group titles, tab titles, tree
// headers and actions.
QSet<QString> ShownTexts(QWidget* ip_root) {
    QSet<QString> texts;
    for (QWidget* widget : ip_root->findChildren<QWidget*>()) {
        if (auto* label = qobject_cast<QLabel*>(widget))
            texts << label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            texts << button->text();
        else if (auto* group = qobject_cast<QGroupBox*>(widget))
            texts << group->title();
        else if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
            for (int i = 0; i < tabs->count(); ++i)
                texts << tabs->tabText(i);
        } else if (auto* tree = qobject_cast<QTreeWidget*>(widget)) {
            for (int i = 0; i < tree->columnCount(); ++i)
                texts << tree->headerItem()->text(i);
        }
        for (QAction* action : widget->actions())
            texts << action->text();
    }
    return texts;
}

// The labels and buttons of the shown page whose text needs more width than they have.
QStringList CutTexts(QWidget* ip_page) {
    QStringList cut;
    for (QWidget* widget : ip_page->findChildren<QWidget*>()) {
        if (!widget->isVisible())
            continue;
        QString text;
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            if (label->wordWrap() || label->textFormat() == Qt::RichText ||
                !label->pixmap(Qt::ReturnByValue).isNull())
                continue;
            text = label->text();
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            text = button->text();
        }
        if (text.isEmpty())
            continue;
        int needed = widget->sizeHint().width();
        if (auto* push = qobject_cast<QPushButton*>(widget)) {
            // A push button's hint has a floor of its own; what must fit is its text inside the frame.
            const QString shown = QString(text).replace("&&", "&").remove(QRegularExpression("&(?=.)"));
            const int margins = 2 * push->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, push);
            needed = qMin(needed, push->fontMetrics().horizontalAdvance(shown) + margins +
                                      (push->icon().isNull() ? 0 : push->iconSize().width() + 4));
        }
        if (needed > widget->width())
            cut << QString("%1 \"%2\" (%3 of %4 px)")
                       .arg(widget->objectName(), text)
                       .arg(widget->width())
                       .arg(needed);
    }
    return cut;
}

// Brings every page of the tab widget (and the pages within it) to the front in turn.
QStringList CutTextsOnEveryPage(QTabWidget* ip_tabs) {
    QStringList cut;
    for (int i = 0; i < ip_tabs->count(); ++i) {
        ip_tabs->setCurrentIndex(i);
        QWidget* page = ip_tabs->widget(i);
        const QList<QTabWidget*> inner = page->findChildren<QTabWidget*>();
        if (inner.isEmpty()) {
            QCoreApplication::processEvents();
            cut << CutTexts(page);
        }
        for (QTabWidget* tabs : inner)
            cut << CutTextsOnEveryPage(tabs);
    }
    return cut;
}

} // namespace

// One language in this process, named by the environment.
class TranslationCases : public QObject {
    Q_OBJECT

private slots:
    // The English window's minimum size, printed for the parent.
    void englishMinimum() {
        AppTest::StartedWindow started;
        QCoreApplication::processEvents();
        const QSize minimum = started.window()->minimumSizeHint();
        std::printf("minimum: %d %d\n", minimum.width(), minimum.height());
        QVERIFY(minimum.isValid());
    }

    void texts() {
        const QString language = qEnvironmentVariable(kLanguageVariable);
        QVERIFY2(InstallTranslation(*QCoreApplication::instance(), language), qPrintable(language));
        const Translations expected =
            ReadTranslations(QString(BRINDLEX_LANGS_DIR "/%1.ts").arg(language.toLower()));
        QVERIFY(!expected.isEmpty());
        auto translated = [&](const char* i_context, const char* i_source) {
            const QString text = expected.value({i_context, i_source});
            return text.isEmpty() ? QString("(no translation of %1)").arg(i_source) : text;
        };

        AppTest::StartedWindow started;
        MainWindow* window = started.window();
        window->resize(1000, 690);
        QCoreApplication::processEvents();
        auto* tabs = started.child<QTabWidget>("tabControl");
        QVERIFY(tabs);

        const QSet<QString> shown = ShownTexts(window);
        QVERIFY2(shown.contains(translated("MainWindow", "Search")), "main tab");
        QVERIFY2(shown.contains(translated("MainWindow", "Options")), "main tab");
        QVERIFY2(shown.contains(translated("MainWindow", "Listening port")), "options label");
        QVERIFY2(shown.contains(translated("MainWindow", "Download Folder")), "options label");

        // A search opens a results tab with its header in the language.
        auto* searchEdit = started.child<QComboBox>("searchEdit");
        QVERIFY(searchEdit && searchEdit->lineEdit());
        searchEdit->lineEdit()->setText("sample");
        emit searchEdit->lineEdit()->returnPressed();
        QTreeWidget* results = nullptr;
        for (QTreeWidget* tree : window->findChildren<QTreeWidget*>()) {
            if (tree->columnCount() == 7 && tree->headerItem()->text(4) == translated("SearchForm", "File"))
                results = tree;
        }
        QVERIFY2(results, "search results header");
        QCOMPARE(results->headerItem()->text(3), translated("SearchForm", "Folder"));

        // The per-user menu.
        QMenu menu;
        new UserMenuOptions(&menu, "somebody", &menu);
        QStringList entries;
        for (QAction* action : menu.actions())
            entries << action->text();
        QVERIFY2(entries.contains(translated("UserMenuOptions", "Message user")),
                 qPrintable(entries.join(", ")));

        // The first start's question.
        const QString asked = started.dialogs().transcript().join('\n');
        QVERIFY2(asked.contains(translated("MainWindow", "Share a folder?")), qPrintable(asked));

        // The texts fit where the English ones do: the window needs no more room, and at that size
        // nothing is cut.
        const QStringList english = qEnvironmentVariable(kEnglishMinimumVariable).split(' ');
        QCOMPARE(english.size(), 2);
        const QSize needed = window->minimumSizeHint();
        QVERIFY2(needed.width() <= english[0].toInt() && needed.height() <= english[1].toInt(),
                 qPrintable(QString("the window needs %1 x %2, in English %3 x %4")
                                .arg(needed.width())
                                .arg(needed.height())
                                .arg(english[0], english[1])));
        const QStringList cut = CutTextsOnEveryPage(tabs);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join("\n")));
    }
};

class TestTranslations : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        qunsetenv(kLanguageVariable);
        QByteArray output;
        QVERIFY2(AppTest::RunCaseProcess({"--case", "englishMinimum"}, output), output.constData());
        const QRegularExpressionMatch found = QRegularExpression("minimum: (\\d+ \\d+)").match(output);
        QVERIFY2(found.hasMatch(), output.constData());
        qputenv(kEnglishMinimumVariable, found.captured(1).toUtf8());
    }

    void language_data() {
        QTest::addColumn<QString>("language");
        for (const char* language :
             {"Dutch", "Estonian", "French", "German", "Italian", "Polish", "Russian", "Spanish"})
            QTest::newRow(language) << QString(language);
    }
    void language() {
        QFETCH(QString, language);
        qputenv(kLanguageVariable, language.toUtf8());
        QByteArray output;
        const bool passed = AppTest::RunCaseProcess({"--case", "texts"}, output);
        qunsetenv(kLanguageVariable);
        QVERIFY2(passed, output.constData());
    }
};

int main(int argc, char** argv) {
    return AppTest::RunWithStartCases<TestTranslations, TranslationCases>(argc, argv);
}

#include "tst_Translations.moc"
