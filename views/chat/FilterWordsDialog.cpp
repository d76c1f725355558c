/*
 * Edits the store's filter words and shows the messages that were hidden. The buttons change only
 * the store; the list widget follows through the itemAdded and itemRemoved handlers, so a word
 * changed elsewhere shows up too. Hidden messages come by ChatFilter's signal and are appended as
 * escaped text, whose links go to UrlOpener. The "filter_word" type has to exist when the dialog
 * is built: without it the list is not filled and no store handlers are installed.
 */
#include "views/chat/FilterWordsDialog.h"

#include "platform/UrlOpener.h"
#include "store/Data.h"
#include "store/EventHandler.h"
#include "store/ItemSet.h"
#include "store/Type.h"
#include "ui_FilterWordsDialog.h"
#include "views/chat/ChatFilter.h"
#include "views/chat/ChatLine.h"
#include "views/chat/ChatLinks.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

FilterWordsDialog* g_filterWordsDialog = nullptr;

} // namespace

FilterWordsDialog::FilterWordsDialog(QWidget* parent) : QDialog(parent), mp_ui(new Ui::FilterWordsDialog) {
    g_filterWordsDialog = this;
    mp_ui->setupUi(this);
    // Paragraphs past the cap leave from the top, so a flood of hidden lines holds bounded memory.
    mp_ui->filteredMessages->document()->setMaximumBlockCount(kMaxFilteredMessages);
    if (Type* words = d.hasType("filter_word")) {
        for (Item word : words->items())
            mp_ui->wordList->addItem(word.asString());
        mp_ui->wordList->sortItems();
        words->itemAdded.addHandler(
            new EventHandler<FilterWordsDialog, Item>(this, &FilterWordsDialog::OnFilterWordAdded));
        words->itemRemoved.addHandler(
            new EventHandler<FilterWordsDialog, Item>(this, &FilterWordsDialog::OnFilterWordRemoved));
    }
    connect(mp_ui->addButton, &QPushButton::clicked, this, &FilterWordsDialog::OnAddClicked);
    connect(mp_ui->removeButton, &QPushButton::clicked, this, &FilterWordsDialog::OnRemoveClicked);
    connect(mp_ui->filteredMessages, &QTextBrowser::anchorClicked, this, &FilterWordsDialog::OnLinkClicked);
    connect(ChatFilter::Obj(), &ChatFilter::ChatFiltered, this, &FilterWordsDialog::OnChatFiltered);
}

FilterWordsDialog::~FilterWordsDialog() {
    // Another dialog may have published itself since; its pointer must survive the end of this
    // one.
    if (g_filterWordsDialog == this)
        g_filterWordsDialog = nullptr;
}

FilterWordsDialog* FilterWordsDialog::Obj() {
    return g_filterWordsDialog;
}

void FilterWordsDialog::OnAddClicked() {
    // Words are stored trimmed and in lower case: " Foo " becomes "foo". The row is not added here
    // but by OnFilterWordAdded.
    const QString word = mp_ui->wordEdit->text().trimmed().toLower();
    if (word.isEmpty() || !d.hasType("filter_word"))
        return;
    d["filter_word"]->item(Value(word));
    mp_ui->wordEdit->clear();
}

void FilterWordsDialog::OnRemoveClicked() {
    if (!d.hasType("filter_word"))
        return;
    // selectedItems() returns a list of its own, so OnFilterWordRemoved may delete rows while the
    // loop runs; an entry's text is read before its word is removed.
    for (QListWidgetItem* entry : mp_ui->wordList->selectedItems())
        d["filter_word"]->hasItem(Value(entry->text())).remove();
}

void FilterWordsDialog::OnFilterWordAdded(Item i_word) {
    mp_ui->wordList->addItem(i_word.asString());
    mp_ui->wordList->sortItems();
}

void FilterWordsDialog::OnFilterWordRemoved(Item i_word) {
    // The whole text must match, so removing "foo" leaves "foobar" alone.
    const QList<QListWidgetItem*> entries =
        mp_ui->wordList->findItems(i_word.asString(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    // Deleting a QListWidgetItem also takes it out of its list. A word without a row is passed
    // over.
    if (!entries.isEmpty())
        delete entries.first();
}

void FilterWordsDialog::OnChatFiltered(QString i_message) {
    // The summary is what a peer sent: escaped, with only its web addresses made links.
    mp_ui->filteredMessages->append(EscapeWithLinks(DisplayText(i_message)));
}

void FilterWordsDialog::OnLinkClicked(QUrl i_url) {
    UrlOpener::Obj()->open(i_url);
}
