/*
 * Keeps a results tab's filter text, its saved filters and the default filter in step. A change of
 * the text, typed or set by code, arrives through textChanged, which reports it and then refreshes
 * the save button and the default box. Saving and removing a filter change the store alone; the
 * handlers set up in init() then update the list and report the text again.
 */
#include "views/search/SearchFilterBar.h"

#include "store/Data.h"
#include "store/EventHandler.h"
#include "store/GlobalSettings.h"
#include "store/Type.h"
#include "ui_SearchFilterBar.h"
#include "views/search/ResultFilter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

SearchFilterBar::SearchFilterBar(QWidget* parent) : QWidget(parent), ui(new Ui_SearchFilterBar) {
    ui->setupUi(this);
    // The check box answers the user's clicks only.
    connect(ui->pushButton, &QPushButton::clicked, this, &SearchFilterBar::helpRequested);
    connect(ui->saveFilterButton, &QPushButton::clicked, this, &SearchFilterBar::OnSaveFilterClicked);
    connect(ui->filterEdit, &QLineEdit::textChanged, this, &SearchFilterBar::OnFilterTextChanged);
    connect(ui->savedFiltersBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &SearchFilterBar::OnSavedFiltersBoxIndexChanged);
    connect(ui->pushButton_2, &QPushButton::clicked, this, &SearchFilterBar::OnClearFilterClicked);
    connect(ui->defaultFilterBox, &QCheckBox::clicked, this, &SearchFilterBar::OnDefaultFilterBoxToggled);
}

SearchFilterBar::~SearchFilterBar() {
    // The handlers go first, as they use ui.
    removeDataHandlers();
    delete ui;
}

// Each call adds entries and handlers again, so a bar needs just one; without the saved_filter
// type it does nothing.
void SearchFilterBar::init() {
    Type* saved = d.hasType("saved_filter");
    if (!saved)
        return;
    for (const Item& filter : saved->items())
        ui->savedFiltersBox->addItem(filter.asString());
    saved->itemAdded.addHandler(
        new EventHandler<SearchFilterBar, Item>(this, &SearchFilterBar::OnSavedFilterAdded));
    saved->itemRemoved.addHandler(
        new EventHandler<SearchFilterBar, Item>(this, &SearchFilterBar::OnSavedFilterRemoved));
}

QLineEdit* SearchFilterBar::filterEdit() const {
    return ui->filterEdit;
}

QString SearchFilterBar::text() const {
    return ui->filterEdit->text();
}

void SearchFilterBar::OnFilterTextChanged(const QString& i_text) {
    emit filterChanged(i_text);
    showFilterState(i_text);
}

void SearchFilterBar::refilterAfterSavedFiltersChanged() {
    const QString text = ui->filterEdit->text();
    emit filterChanged(text);
    showFilterState(text);
}

void SearchFilterBar::showFilterState(const QString& i_text) {
    Type* saved = d.hasType("saved_filter");
    const bool isSaved = saved && saved->hasItem(Value(ResultFilter::CanonicalText(i_text))).isNotNull();
    ui->saveFilterButton->setText(isSaved ? tr("Remove Filter") : tr("Save Filter"));
    // The default is compared with the raw text, the saved filters by their canonical form. An
    // empty text is ruled out first, since it would equal a default that reads as empty.
    ui->defaultFilterBox->setChecked(!i_text.isEmpty() &&
                                     i_text == GetGlobal("default_search_filter").asString());
}

void SearchFilterBar::OnSaveFilterClicked() {
    Type* saved = d.hasType("saved_filter");
    if (!saved)
        return;
    // One button both saves and removes: a key the store has is removed, a new one is created
    // unless it is empty. The label and the list follow through the itemAdded and itemRemoved
    // handlers.
    const QString key = ResultFilter::CanonicalText(ui->filterEdit->text());
    Item existing = saved->hasItem(Value(key));
    if (existing.isNotNull())
        existing.remove();
    else if (!key.isEmpty())
        saved->newItem(Value(key));
}

void SearchFilterBar::OnSavedFilterAdded(Item i_filter) {
    ui->savedFiltersBox->addItem(i_filter.asString());
    refilterAfterSavedFiltersChanged();
}

void SearchFilterBar::OnSavedFilterRemoved(Item i_filter) {
    // Entry 0 is the heading, whatever a saved filter reads.
    QComboBox* box = ui->savedFiltersBox;
    const QString text = i_filter.asString();
    for (int i = 1; i < box->count(); ++i)
        if (box->itemText(i) == text) {
            box->removeItem(i);
            break;
        }
    refilterAfterSavedFiltersChanged();
}

void SearchFilterBar::OnSavedFiltersBoxIndexChanged(int i_index) {
    if (i_index <= 0)
        return;
    ui->filterEdit->setText(ui->savedFiltersBox->itemText(i_index));
    // Going back to the heading lets the same filter be picked again, as currentIndexChanged fires
    // only on a change. This re-enters the slot with index 0, which the check above ends.
    ui->savedFiltersBox->setCurrentIndex(0);
}

void SearchFilterBar::OnClearFilterClicked() {
    ui->filterEdit->clear();
}

void SearchFilterBar::OnDefaultFilterBoxToggled(bool i_checked) {
    if (!i_checked) {
        ClearGlobal("default_search_filter");
        return;
    }
    const QString text = ui->filterEdit->text();
    // An empty text can't be the default, so the click is undone; setChecked doesn't emit clicked,
    // so this slot isn't entered again.
    if (text.isEmpty())
        ui->defaultFilterBox->setChecked(false);
    else
        SetGlobal("default_search_filter", Value(text));
}
