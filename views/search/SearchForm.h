#pragma once

#include "views/search/SearchType.h"

#include <QString>
#include <QWidget>

// The search page. Other views open a results tab for a search they started through it.
class SearchForm : public QWidget {
    Q_OBJECT
public:
    explicit SearchForm(QWidget* parent = nullptr);
    ~SearchForm() override;

    // A results tab for the search with that ticket and text, to which that ticket's results go.
    virtual void createSearchForm(unsigned ticket, QString text, SearchType type);
};

// The one search page, set by its constructor.
extern SearchForm* searchForm;
