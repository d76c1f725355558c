#pragma once

#include "views/search/SearchServices.h"

#include <QObject>
#include <QString>

#include <string>

class QMenu;
class QTreeWidgetItem;

// The result entries of a results tab's context menu: download the selected files, download
// whole folders and browse a folder in its owner's shares. It lives while the menu runs.
class SearchResultMenuOptions : public QObject {
    Q_OBJECT

public:
    SearchResultMenuOptions(QMenu* menu, QTreeWidgetItem* item, const SearchServices& i_services,
                            QObject* parent);
    ~SearchResultMenuOptions() override;

    QString searchText() const { return m_searchText; }
    QString userName() const { return m_userName; }
    std::string folder() const { return m_folder; }

public slots:
    void OnDownloadFile();
    void OnDownloadFolder();
    void OnBrowseFolder();

private:
    QTreeWidgetItem* mp_treeItem;
    SearchServices m_services;
    QString m_searchText;
    QString m_userName;
    std::string m_folder;
};
