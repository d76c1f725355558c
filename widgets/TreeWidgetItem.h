#pragma once

#include <QTreeWidgetItem>

class ColumnSortingModel;

// A list row that sorts by its column's rule in a ColumnSortingModel lent by the owning form;
// without a model every column sorts as text.
class TreeWidgetItem : public QTreeWidgetItem {
public:
    explicit TreeWidgetItem(QTreeWidget* parent);
    ~TreeWidgetItem() override;

    // Not owned; the model must outlive the row.
    void SetSortingModel(ColumnSortingModel* ip_model) { mp_sortingModel = ip_model; }

    bool operator<(const QTreeWidgetItem& i_other) const override;

private:
    ColumnSortingModel* mp_sortingModel = nullptr;
};
