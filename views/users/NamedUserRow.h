#pragma once

#include <QString>
#include <QTreeWidget>
#include <QTreeWidgetItem>

// A row of the unshared and ignored lists. The lists keep themselves sorted by the column the user
// picks, its texts compared without regard to case; only equal texts are told apart by case.
class NamedUserRow : public QTreeWidgetItem {
public:
    explicit NamedUserRow(const QString& i_user) { setText(0, i_user); }

    bool operator<(const QTreeWidgetItem& i_other) const override {
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        const QString mine = text(column);
        const QString theirs = i_other.text(column);
        const int folded = mine.compare(theirs, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : mine < theirs;
    }
};
