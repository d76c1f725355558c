#pragma once

#include "store/DataHandler.h"
#include "store/FileInfo.h"
#include "store/Item.h"
#include "views/shares/SharesServices.h"

#include <QHash>
#include <QString>
#include <QWidget>

class ShareForm;
class TabWidget;
class Ui_SharesForm;
class UploadForm;

// The shares page: one browse tab per browsed user and one upload tab per upload target. It keeps
// the share lists that answer its own requests as "user_share" items, which the browse tabs show.
class SharesForm : public QWidget, public DataHandler {
    Q_OBJECT

public:
    explicit SharesForm(QWidget* parent = nullptr);
    ~SharesForm() override;

    // Once, after the peer messenger, the shared-files and transfer managers exist and before the
    // client data is loaded.
    void init(const SharesServices& i_services);
    void setEventToolBar(EventToolBar* ip_bar);
    const SharesServices& services() const { return m_services; }

    ShareForm* OpenShareBrowse(QString i_user);
    ShareForm* ReopenShareBrowse(QString i_user);
    UploadForm* OpenUploadBrowse(QString i_user);
    // The user's open tabs, or null; found through the store and the registries of live tabs.
    ShareForm* browseTabOf(const QString& i_user) const;
    UploadForm* uploadTabOf(const QString& i_user) const;
    TabWidget* tabControl() const;
    // Share lists asked of the user and not answered yet.
    int requestsOutstanding(const QString& i_user) const { return m_requests.value(i_user); }

    void CreateUserShareData(Item i_share, bool i_private, FileInfoMap& i_map,
                             AttributeTranslationTable& i_translationTable);

public slots:
    void OnTabCloseRequested(int i_tabIndex);
    void OnUserShare(QString i_user, FileInfoMap& i_share, FileInfoMap& i_privateShare,
                     AttributeTranslationTable& i_translationTable);

private:
    ShareForm* addBrowseTab(const QString& i_user);
    static QString tabTitle(const QString& i_text);

    Ui_SharesForm* ui = nullptr;
    SharesServices m_services;
    // Requests sent per user: each lets one list in.
    QHash<QString, int> m_requests;
};

// The one page, for the per-user menu and the result menu (set by the constructor).
extern SharesForm* sharesForm;
