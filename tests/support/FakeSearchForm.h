#pragma once

// The search page for the transfers view's tests: records each results tab it is asked to open.
// Header-only, for tests that link the views library.

#include "views/search/SearchForm.h"

#include <QList>
#include <QString>

class FakeSearchForm : public SearchForm {
public:
    struct Opened {
        unsigned ticket = 0;
        QString text;
        SearchType type = SearchType::All;
    };

    void createSearchForm(unsigned ticket, QString text, SearchType type) override {
        m_opened.append({ticket, text, type});
    }
    QList<Opened> opened() const { return m_opened; }

private:
    QList<Opened> m_opened;
};
