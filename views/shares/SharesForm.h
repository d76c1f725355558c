#pragma once

#include "store/DataHandler.h"
#include "store/FileInfo.h"
#include "store/Item.h"
#include "views/shares/SharesServices.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QThreadPool>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <memory>

class QLabel;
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
    // The line that says how to browse a user, shown while no tab is open.
    QLabel* emptyHint() const { return mp_emptyHint; }
    // Share lists asked of the user and not answered yet.
    int requestsOutstanding(const QString& i_user) const { return m_requests.value(i_user); }

    void CreateUserShareData(Item i_share, bool i_private, FileInfoMap& i_map,
                             AttributeTranslationTable& i_translationTable);

    // A received list is stored a slice per turn, so the window repaints while a big one loads.
    // A slice ends after this many files and folders or kLoadSliceMs, whichever comes first.
    static constexpr int kLoadSliceMs = 10;
    static void setLoadSliceEntries(int i_entries);
    // The user's received list is still being stored.
    bool isLoading(const QString& i_user) const { return m_loads.contains(i_user); }
    // Received lists are still being freed, or what they left handed back to the system.
    bool isFreeing() const { return m_freeing.activeThreadCount() > 0; }

public slots:
    void OnTabCloseRequested(int i_tabIndex);
    void OnUserShare(QString i_user, FileInfoMap& i_share, FileInfoMap& i_privateShare,
                     AttributeTranslationTable& i_translationTable);
    void OnUserShareRefused(QString i_user);

private:
    ShareForm* addBrowseTab(const QString& i_user);
    // Whether the list may be kept: it answers a request of ours, from the user's address.
    bool takeAnswer(const QString& i_user, const char* i_what);
    void showEmptyHint();
    struct ShareLoad;
    void OnLoadSlice();
    // Stops storing the user's list and removes what was stored of it.
    void cancelLoad(const QString& i_user);
    // Hands what the freed lists leave in the allocator back to the system, off this thread.
    void trimFreedList();
    void addShareFolder(const Item& i_share, bool i_private, const std::string& i_path,
                        const FileInfoSet& i_files);
    static QString tabTitle(const QString& i_text);

    Ui_SharesForm* ui = nullptr;
    QLabel* mp_emptyHint = nullptr;
    SharesServices m_services;
    // Requests sent per user: each lets one list in.
    QHash<QString, int> m_requests;
    QHash<QString, std::shared_ptr<ShareLoad>> m_loads;
    QTimer m_loadTimer;
    std::atomic<bool> m_trimWaiting{false};
    // Frees the received lists and trims after them, in that order; last, so that it is
    // destroyed first and waits for them.
    QThreadPool m_freeing;
};

// The one page, for the per-user menu and the result menu (set by the constructor).
