#pragma once

#include <QDialog>
#include <QString>

#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>

class Ui_TypeNavigatorDialog;

// Over the store's schema: every chain of related types from a chosen type to another, each step
// marked as leading to one item (" -> ") or to many (" => ").
class TypeNavigatorDialog : public QDialog {
    Q_OBJECT
public:
    // The longest chain shown, in types (six relations).
    static constexpr int kMaxPathTypes = 7;

    explicit TypeNavigatorDialog(QWidget* parent = nullptr);
    ~TypeNavigatorDialog() override;

    // Fills the from-list; once, right after construction.
    void init();

    // Adds to o_set every type within six relations of the named one, the depth counting from
    // i_depth: breadth first, each type once, so a hub of many relations costs one visit per type.
    void GetRelatedTypes(std::string i_name, std::set<std::string>& o_set, int i_depth);
    // Every path of at most seven types, none twice, from i_current to i_target, depth first, into
    // the found paths by ascending length (paths of one length in the order found).
    void FindPath(std::string i_current, std::string i_target, std::list<std::string>& io_path);

    // The rich-text line of a path.
    static QString PathLine(const std::list<std::string>& i_path);
    const std::list<std::list<std::string>>& foundPaths() const { return m_paths; }

public slots:
    void onFromTypeSelectionChanged(QString i_type);
    void onToTypeSelectionChanged(QString i_type);

private:
    void search(const std::string& i_current, const std::string& i_target, std::list<std::string>& io_path);

    std::unique_ptr<Ui_TypeNavigatorDialog> mp_ui;
    std::list<std::list<std::string>> m_paths;
    // Paths found by the running search, one list per length.
    std::list<std::list<std::string>> m_byLength[kMaxPathTypes + 1];
    // Relations from each type to the search's target; branches that cannot reach it in time are
    // left out, which finds the same paths in the same order.
    std::map<std::string, int> m_distance;
};

// The open type navigator, or null.
extern TypeNavigatorDialog* typeNavigatorDialog;
