/*
 * Applies the filter bar's text to the rows already in the tab and hands the bar's own actions on
 * to it. The text is parsed once per pass; flat rows are then judged one by one, while a grouped
 * user row is shown when at least one of its folders passes.
 */
#include "views/search/SearchResultsForm.h"

#include "store/Item.h"
#include "ui_SearchResultsForm.h"
#include "views/search/FilterHelpDialog.h"
#include "views/search/FilterParser.h"
#include "views/search/ResultFilter.h"
#include "views/search/ResultTreeFolder.h"
#include "views/search/SearchFilterBar.h"
#include "views/search/SearchResultRows.h"
#include "views/search/SearchResultsTree.h"

using namespace SearchResultRows;

void SearchResultsForm::applyFilter(const QString& i_text) {
    FilterParser filter;
    filter.Parse(i_text);
    QTreeWidget* tree = ui->searchResultsTreeWidget;
    const int rows = tree->topLevelItemCount();
    if (m_useOldStyle) {
        for (int i = 0; i < rows; ++i) {
            QTreeWidgetItem* row = tree->topLevelItem(i);
            SetShown(row, FlatRowShown(filter, NodeOf("search_result_node", row).hasItem("search_result")));
        }
        return;
    }
    for (int i = 0; i < rows; ++i) {
        QTreeWidgetItem* userRow = tree->topLevelItem(i);
        bool anyFolder = false;
        for (int f = 0, folders = userRow->childCount(); f < folders; ++f) {
            ResultTreeFolder folder(userRow->child(f));
            // The call stands left of || so that it runs for each folder. With anyFolder first,
            // the folders after the first match would keep their old state.
            anyFolder = ResultFilter::ApplyToFolder(filter, folder) || anyFolder;
        }
        // A user row without folders is hidden, whatever the filter.
        SetShown(userRow, anyFolder);
    }
}

void SearchResultsForm::OnFilterTextChanged(QString i_text) {
    // Every row already answers the text it was last filtered by (each arrival applies the bar's
    // text), so the rows are filtered again only by another text.
    if (i_text != m_filteredBy) {
        applyFilter(i_text);
        m_filteredBy = i_text;
    }
    // Runs even when the rows needed no new pass, so the wish term gets the text each time.
    showWishFilter(i_text);
}

void SearchResultsForm::OnFilterHelpClicked() {
    ShowFilterHelpDialog(this);
}

void SearchResultsForm::OnSaveFilterClicked() {
    ui->filterBar->OnSaveFilterClicked();
}

void SearchResultsForm::OnSavedFiltersBoxIndexChanged(int i_index) {
    ui->filterBar->OnSavedFiltersBoxIndexChanged(i_index);
}

void SearchResultsForm::OnClearFilterClicked() {
    ui->filterBar->OnClearFilterClicked();
}

void SearchResultsForm::OnDefaultFilterBoxToggled(bool i_checked) {
    ui->filterBar->OnDefaultFilterBoxToggled(i_checked);
}
