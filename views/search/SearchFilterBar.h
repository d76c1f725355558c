#pragma once

#include "store/DataHandler.h"
#include "store/Item.h"

#include <QString>
#include <QWidget>

class QLineEdit;
class Ui_SearchFilterBar;

// The filter bar of a results tab: the filter text with its help, clear and save buttons, the
// saved filters and the default filter. It keeps its own controls in step with the text and the
// saved list; the tab filters its rows by the text it reports.
class SearchFilterBar : public QWidget, public DataHandler {
    Q_OBJECT

public:
    explicit SearchFilterBar(QWidget* parent = nullptr);
    ~SearchFilterBar() override;

    // Fills the saved filters and follows their list; once the store knows their type.
    void init();
    QLineEdit* filterEdit() const;
    QString text() const;

signals:
    // The text the rows are to answer: sent when it changes and when the saved list changes.
    void filterChanged(const QString& i_text);
    void helpRequested();

public slots:
    void OnFilterTextChanged(const QString& i_text);
    void OnSaveFilterClicked();
    void OnSavedFiltersBoxIndexChanged(int i_index);
    void OnClearFilterClicked();
    void OnDefaultFilterBoxToggled(bool i_checked);

private:
    void OnSavedFilterAdded(Item i_filter);
    void OnSavedFilterRemoved(Item i_filter);
    // The saved list changed: the text is reported again, then the button and the default box.
    void refilterAfterSavedFiltersChanged();
    // What the filter text means for the save button and the default box.
    void showFilterState(const QString& i_text);

    Ui_SearchFilterBar* ui = nullptr;
};
