#include "views/shares/SharesForm.h"

#include "peer/PeerMessageDecoders.h"
#include "peer/PeerMessenger.h"
#include "shares/SharedFoldersManager.h"
#include "store/Data.h"
#include "store/GlobalSettings.h"
#include "store/Log.h"
#include "store/TextHelpers.h"
#include "store/Type.h"
#include "store/TypeDeclarations.h"
#include "ui_SharesForm.h"
#include "views/shares/ShareForm.h"
#include "views/shares/UploadForm.h"
#include "widgets/ActionSetToolBar.h"
#include "widgets/FocusHelpers.h"
#include "widgets/PlainText.h"
#include "widgets/TabWidget.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QThreadPool>

#include <algorithm>
#include <memory>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

int g_loadSliceEntries = 50000;

const char kCategory[] = "Shares";

struct SetAction {
    const char* set;
    const char* key;
    const char* text;
    const char* icon;
};

const SetAction kActions[] = {
    {"share_folders", "expand_level", QT_TRANSLATE_NOOP("SharesForm", "Expand Level"), ":/icons/browse_icon"},
    {"share_folders", "collapse_all", QT_TRANSLATE_NOOP("SharesForm", "Collapse All"), ":/icons/browse_icon"},
    {"share_folders", "expand_all", QT_TRANSLATE_NOOP("SharesForm", "Expand All"), ":/icons/browse_icon"},
    {"share_folders", "save_to_file", QT_TRANSLATE_NOOP("SharesForm", "Save To File"), ":/icons/save_icon"},
    {"share_folders", "rebrowse_user", QT_TRANSLATE_NOOP("SharesForm", "Re-Browse User"),
     ":/icons/circular_arrow_icon"},
    {"upload_folders", "expand_level", QT_TRANSLATE_NOOP("SharesForm", "Expand Level"),
     ":/icons/browse_icon"},
    {"upload_folders", "collapse_all", QT_TRANSLATE_NOOP("SharesForm", "Collapse All"),
     ":/icons/browse_icon"},
    {"upload_folders", "expand_all", QT_TRANSLATE_NOOP("SharesForm", "Expand All"), ":/icons/browse_icon"},
};

// The item of an attribute as the table of received codes gives it; null for a code that is
// ignored.
Item AttributeItem(qint32 i_code, qint32 i_value) {
    switch (i_code) {
    case 0:
        return d["bitrate"]->newItem(Value(i_value));
    case 1:
        return d["length_seconds"]->newItem(Value(i_value));
    case 2:
        return d["bitrate_mode"]->newItem(Value(i_value == 0 ? "cbr" : "vbr"));
    case 4:
        return d["sample_rate"]->newItem(Value(i_value));
    case 5:
        return d["bits_per_sample"]->newItem(Value(i_value));
    default:
        return Item();
    }
}

// Destroys the value on the pool's thread. A received list is allocated by the decoding worker in
// a heap of that thread's own; freed from here, its blocks would pass through this thread's cache
// and later allocations of this thread would land in that heap, whose lock a trim holds.
template <typename T> void DestroyOn(QThreadPool& io_pool, T&& i_value) {
    auto held = std::make_shared<T>(std::move(i_value));
    io_pool.start([held] { T gone = std::move(*held); });
}

} // namespace

// A list being stored: the maps taken over from the decoder and where the next slice starts.
struct SharesForm::ShareLoad {
    QPointer<ShareForm> tab;
    Item share;
    FileInfoMap publicPart;
    FileInfoMap privatePart;
    bool inPrivate = false;
    FileInfoMap::iterator next;
};

void SharesForm::setLoadSliceEntries(int i_entries) {
    g_loadSliceEntries = std::max(1, i_entries);
}

SharesForm::SharesForm(QWidget* parent) : QWidget(parent), ui(new Ui_SharesForm) {
    ui->setupUi(this);
    // One thread, so that a list's trim runs after all of it is freed.
    m_freeing.setMaxThreadCount(1);
    m_loadTimer.setInterval(0);
    connect(&m_loadTimer, &QTimer::timeout, this, &SharesForm::OnLoadSlice);
    mp_emptyHint = new QLabel(tr("To browse a user's files, right-click the user and choose \"Browse user's "
                                 "files\"."),
                              this);
    mp_emptyHint->setObjectName("emptyHint");
    mp_emptyHint->setTextFormat(Qt::PlainText);
    mp_emptyHint->setAlignment(Qt::AlignCenter);
    // Wraps, so that no language's hint makes the window wider.
    mp_emptyHint->setWordWrap(true);
    ui->verticalLayout->insertWidget(0, mp_emptyHint);
    connect(ui->tabControl, &QTabWidget::currentChanged, this, &SharesForm::showEmptyHint);
    showEmptyHint();
}

void SharesForm::showEmptyHint() {
    const bool empty = ui->tabControl->count() == 0;
    mp_emptyHint->setVisible(empty);
    ui->tabControl->setVisible(!empty);
}

SharesForm::~SharesForm() {
    delete ui;
}

TabWidget* SharesForm::tabControl() const {
    return ui->tabControl;
}

void SharesForm::init(const SharesServices& i_services) {
    m_services = i_services;
    for (const char* type : {"user_share_tab", "upload_share_tab"}) {
        DeclareType(type, 0, true);
        DeclareRelation(type, "user", One, One);
    }
    DeclareType("user_share_folder_node", 1, true);
    DeclareRelation("user_share_folder_node", "user_share_folder", One, One);
    DeclareType("user_share_file_node", 1, true);
    DeclareRelation("user_share_file_node", "user_share_file", One, One);
    connect(ui->tabControl, &QTabWidget::tabCloseRequested, this, &SharesForm::OnTabCloseRequested);
    if (m_services.actionBar) {
        for (const SetAction& action : kActions)
            m_services.actionBar->addSetAction(action.set, action.key, tr(action.text), action.icon, false);
    }
    if (m_services.messenger) {
        connect(m_services.messenger, &PeerMessenger::UserShare, this, &SharesForm::OnUserShare);
        connect(m_services.messenger, &PeerMessenger::UserShareRefused, this,
                &SharesForm::OnUserShareRefused);
    }
}

void SharesForm::setEventToolBar(EventToolBar* ip_bar) {
    m_services.eventToolBar = ip_bar;
    for (int i = 0; i < ui->tabControl->count(); ++i) {
        if (auto* tab = qobject_cast<ShareTreeForm*>(ui->tabControl->widget(i)))
            tab->setEventToolBar(ip_bar);
    }
}

QString SharesForm::tabTitle(const QString& i_text) {
    QString title = i_text;
    return PlainLabel(title);
}

ShareForm* SharesForm::browseTabOf(const QString& i_user) const {
    Type* users = d.hasType("user");
    const Item user = users ? users->hasItem(Value(i_user)) : Item();
    return ShareForm::FromTabItem(user.hasItem("user_share_tab"));
}

UploadForm* SharesForm::uploadTabOf(const QString& i_user) const {
    Type* users = d.hasType("user");
    const Item user = users ? users->hasItem(Value(i_user)) : Item();
    return UploadForm::FromTabItem(user.hasItem("upload_share_tab"));
}

ShareForm* SharesForm::addBrowseTab(const QString& i_user) {
    auto* tab = new ShareForm(i_user, m_services, this);
    connect(tab, &ShareForm::rebrowseRequested, this, &SharesForm::ReopenShareBrowse);
    ui->tabControl->addTab(tab, tabTitle(i_user));
    ++m_requests[i_user];
    if (m_services.messenger)
        m_services.messenger->GetUserSharedFiles(i_user);
    return tab;
}

ShareForm* SharesForm::OpenShareBrowse(QString i_user) {
    ShareForm* tab = browseTabOf(i_user);
    // A tab that got no share (the user could not be reached, shared nothing or sent too much)
    // asks again; one that waits or shows a share is brought forward.
    if (tab && tab->isAnswered() && !tab->showsShare())
        return ReopenShareBrowse(i_user);
    if (!tab)
        tab = addBrowseTab(i_user);
    FocusWidgetAndParents(tab);
    return tab;
}

ShareForm* SharesForm::ReopenShareBrowse(QString i_user) {
    cancelLoad(i_user);
    // The fresh tab's request stands for the old ones.
    m_requests.remove(i_user);
    if (ShareForm* old = browseTabOf(i_user)) {
        ui->tabControl->removeTab(ui->tabControl->indexOf(old));
        old->Delete();
    }
    ShareForm* tab = addBrowseTab(i_user);
    FocusWidgetAndParents(tab);
    return tab;
}

UploadForm* SharesForm::OpenUploadBrowse(QString i_user) {
    if (UploadForm* open = uploadTabOf(i_user)) {
        FocusWidgetAndParents(open);
        return open;
    }
    auto* tab = new UploadForm(i_user, m_services, this);
    ui->tabControl->addTab(tab, tabTitle(tr("Upload to") + " " + i_user));
    FileInfoMap shared;
    FileInfoMap visibleOnly;
    AttributeTranslationTable table;
    if (m_services.sharedFiles)
        m_services.sharedFiles->getSharedFilesAsUserShare(i_user, shared, visibleOnly, table);
    Item share = d["user_share"]->newItem();
    CreateUserShareData(share, false, shared, table);
    CreateUserShareData(share, true, visibleOnly, table);
    tab->SetShare(share);
    FocusWidgetAndParents(tab);
    return tab;
}

void SharesForm::OnTabCloseRequested(int i_tabIndex) {
    QWidget* page = ui->tabControl->widget(i_tabIndex);
    if (!page)
        return;
    if (auto* browse = qobject_cast<ShareForm*>(page)) {
        ui->tabControl->removeTab(i_tabIndex);
        m_requests.remove(browse->userName());
        cancelLoad(browse->userName());
        browse->Delete();
    } else if (auto* upload = qobject_cast<UploadForm*>(page)) {
        ui->tabControl->removeTab(i_tabIndex);
        upload->Delete();
    }
}

void SharesForm::OnUserShare(QString i_user, FileInfoMap& i_share, FileInfoMap& i_privateShare,
                             AttributeTranslationTable& i_translationTable) {
    ShareForm* tab = browseTabOf(i_user);
    if (!tab || !takeAnswer(i_user, "share list"))
        return;
    if (m_loads.contains(i_user)) {
        Log(kCategory, 1, QString("Dropping a share list from %1 while the last one is stored").arg(i_user),
            Item());
        return;
    }
    Item user = d["user"]->item(Value(i_user));
    const Item stored = user.hasItem("user_share");
    if (stored.isNotNull()) {
        tab->SetShare(stored);
        return;
    }
    // Joined at once, so that closing the tab meanwhile removes what is stored of it.
    Item share = d["user_share"]->newItem();
    share += user;
    auto load = std::make_shared<ShareLoad>();
    load->tab = tab;
    load->share = share;
    // The lists are taken over rather than copied: a million records would take as long to copy as
    // to store. This page is the only receiver that keeps them.
    load->publicPart.swap(i_share);
    if (IsGlobal("show_privately_shared_files_in_shares", Value("yes")))
        load->privatePart.swap(i_privateShare);
    load->next = load->publicPart.begin();
    // A list of one slice or less is stored now, whatever the clock says.
    qint64 entries = 0;
    qint64 folderCount = 0;
    for (const FileInfoMap* part : {&load->publicPart, &load->privatePart}) {
        folderCount += static_cast<qint64>(part->size());
        for (const auto& folder : *part)
            entries += 1 + static_cast<qint64>(folder.second.size());
    }
    // The indexes grow once, not by doubling in the middle of a slice (a growth of a million-item
    // index holds one turn for long).
    const auto fileCount = static_cast<std::size_t>(entries - folderCount);
    for (const char* type : {"user_share_file", "user_share_file_name", "file_size"})
        d[type]->reserve(fileCount);
    for (const char* type : {"user_share_folder", "user_share_folder_name"})
        d[type]->reserve(static_cast<std::size_t>(folderCount));
    if (entries <= g_loadSliceEntries) {
        CreateUserShareData(share, false, load->publicPart, i_translationTable);
        CreateUserShareData(share, true, load->privatePart, i_translationTable);
        DestroyOn(m_freeing, std::move(load->publicPart));
        DestroyOn(m_freeing, std::move(load->privatePart));
        tab->SetShare(share);
        return;
    }
    m_loads.insert(i_user, load);
    OnLoadSlice();
}

void SharesForm::OnLoadSlice() {
    if (m_loads.isEmpty()) {
        m_loadTimer.stop();
        return;
    }
    const QString user = m_loads.begin().key();
    std::shared_ptr<ShareLoad> load = m_loads.begin().value();
    if (!load->tab || browseTabOf(user) != load->tab) {
        cancelLoad(user);
        if (!m_loads.isEmpty())
            m_loadTimer.start();
        return;
    }
    QElapsedTimer clock;
    clock.start();
    int entries = 0;
    // Taken out as they are stored, so the decoded list and the store do not peak together, and
    // freed off this thread.
    std::vector<FileInfoMap::node_type> stored;
    for (;;) {
        FileInfoMap& part = load->inPrivate ? load->privatePart : load->publicPart;
        if (load->next == part.end()) {
            if (load->inPrivate)
                break;
            load->inPrivate = true;
            load->next = load->privatePart.begin();
            continue;
        }
        if (entries >= g_loadSliceEntries || clock.elapsed() >= kLoadSliceMs) {
            DestroyOn(m_freeing, std::move(stored));
            // Handed back while the store grows, so the list and the store do not peak together.
            trimFreedList();
            m_loadTimer.start();
            return;
        }
        addShareFolder(load->share, load->inPrivate, load->next->first, load->next->second);
        entries += 1 + static_cast<int>(load->next->second.size());
        stored.push_back(part.extract(load->next++));
    }
    DestroyOn(m_freeing, std::move(stored));
    m_loads.remove(user);
    if (m_loads.isEmpty())
        m_loadTimer.stop();
    else
        m_loadTimer.start();
    trimFreedList();
    load->tab->SetShare(load->share);
}

void SharesForm::cancelLoad(const QString& i_user) {
    const std::shared_ptr<ShareLoad> load = m_loads.take(i_user);
    if (!load)
        return;
    DestroyOn(m_freeing, std::move(load->publicPart));
    DestroyOn(m_freeing, std::move(load->privatePart));
    trimFreedList();
    if (m_services.sharedFiles)
        m_services.sharedFiles->removeUserShare(i_user);
}

void SharesForm::trimFreedList() {
#ifdef __GLIBC__
    // The freed blocks stay with the decoding thread's heap, which the store does not use, until
    // handed back to the system. A trim walks the whole heap, so one waits at most: it hands back
    // everything freed before it starts.
    if (m_trimWaiting.exchange(true))
        return;
    m_freeing.start([this] {
        m_trimWaiting = false;
        malloc_trim(0);
    });
#endif
}

bool SharesForm::takeAnswer(const QString& i_user, const char* i_what) {
    // Only an answer to a request of ours, from where the server says the user is, is kept.
    if (m_requests.value(i_user) <= 0) {
        Log(kCategory, 1, QString("Dropping a %1 from %2 that answers no request").arg(i_what, i_user),
            Item());
        return false;
    }
    if (m_services.messenger && !m_services.messenger->IsRequestFromReportedAddress(i_user)) {
        Log(kCategory, 1,
            QString("Dropping a %1 from %2 on a connection not from the user's address").arg(i_what, i_user),
            Item());
        return false;
    }
    if (--m_requests[i_user] <= 0)
        m_requests.remove(i_user);
    return true;
}

void SharesForm::OnUserShareRefused(QString i_user) {
    ShareForm* tab = browseTabOf(i_user);
    if (!tab || !takeAnswer(i_user, "share list over the bound"))
        return;
    Log(kCategory, 1,
        QString("Refused the share list of %1: more than %2 files and folders")
            .arg(i_user)
            .arg(kMaxShareListEntries),
        Item());
    tab->ShowShareRefused(kMaxShareListEntries);
}

void SharesForm::CreateUserShareData(Item i_share, bool i_private, FileInfoMap& i_map,
                                     AttributeTranslationTable&) {
    for (const auto& entry : i_map)
        addShareFolder(i_share, i_private, entry.first, entry.second);
}

void SharesForm::addShareFolder(const Item& i_share, bool i_private, const std::string& i_path,
                                const FileInfoSet& i_files) {
    // A share has many folders and a folder many files: each is a new item joined from the
    // holder's side, as Item::newItem joins it.
    Type* names = d["user_share_folder_name"];
    Type* fileNames = d["user_share_file_name"];
    Type* sizes = d["file_size"];
    Type* folders = d["user_share_folder"];
    Type* files = d["user_share_file"];
    Data::Busy busy(d);
    Item share = i_share;
    const Item privateFlag = i_private ? d["is_private"]->globalItem() : Item();
    {
        const std::string& path = i_path;
        Item folder = share.connect(folders->newItem());
        if (i_private)
            folder += privateFlag;
        folder += names->newItem(Value(path));
        const std::string parentPath = GetParentFolder(path);
        if (parentPath != path) {
            const Item parentName = names->hasItem(Value(parentPath));
            for (Item parent : parentName.items("user_share_folder")) {
                if (!parent.isConnected(i_share))
                    continue;
                Item up = folder.newItem("user_share_folder_parent");
                Item down = parent.newItem("user_share_folder_child");
                up += down;
                break;
            }
        }
        for (const FileInfo& info : i_files) {
            Item file = folder.connect(files->newItem());
            file += fileNames->newItem(Value(info.name));
            file += sizes->newItem(Value(static_cast<long long>(info.size)));
            for (const auto& attribute : info.attributes.attributes) {
                const Item value = AttributeItem(attribute.first, attribute.second);
                if (value.isNotNull())
                    file += value;
            }
        }
    }
}
