#pragma once

#include <QTreeWidgetItem>

#include <vector>

class ColumnSortingModel;

// A list row that sorts by its column's rule in a ColumnSortingModel lent by the owning form;
// without a model every column sorts as text. Each cell's number is read when its text is set,
// so a numeric sort parses nothing per comparison.
class TreeWidgetItem : public QTreeWidgetItem {
public:
    explicit TreeWidgetItem(QTreeWidget* parent);
    ~TreeWidgetItem() override;

    // Not owned; the model must outlive the row.
    void SetSortingModel(ColumnSortingModel* ip_model) { mp_sortingModel = ip_model; }

    void setData(int i_column, int i_role, const QVariant& i_value) override;
    bool operator<(const QTreeWidgetItem& i_other) const override;

    // The digits of the text read as one number; no digits, or more than 64 bits hold, read as 0.
    static qint64 NumberOf(const QString& i_text);

private:
    qint64 numberAt(int i_column) const;

    ColumnSortingModel* mp_sortingModel = nullptr;
    // The number of each column's display text, as of its last set.
    std::vector<qint64> m_numbers;
};
