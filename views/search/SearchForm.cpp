#include "views/search/SearchForm.h"

SearchForm* searchForm = nullptr;

SearchForm::SearchForm(QWidget* parent) : QWidget(parent) {
    searchForm = this;
}

SearchForm::~SearchForm() {
    if (searchForm == this)
        searchForm = nullptr;
}

void SearchForm::createSearchForm(unsigned ticket, QString text, SearchType type) {
    // The results tabs come with the search views themselves.
    Q_UNUSED(ticket)
    Q_UNUSED(text)
    Q_UNUSED(type)
}
