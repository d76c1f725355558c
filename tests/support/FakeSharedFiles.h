#pragma once

#include "peer/SharedFilesProvider.h"
#include "store/AttributeMap.h"
#include "store/FileInfo.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// Stands in for the shared-folders manager while it lives (sets gp_sharedFilesProvider): a public
// share, private shares per user, and a record of what the peer network asked of it.
class FakeSharedFiles : public SharedFilesProvider {
public:
    struct SearchRequest {
        QString user;
        quint32 req = 0;
        QString text;
    };

    FakeSharedFiles();
    ~FakeSharedFiles() override;
    FakeSharedFiles(const FakeSharedFiles&) = delete;
    FakeSharedFiles& operator=(const FakeSharedFiles&) = delete;

    MemStream getSharedFilesMessage(QString i_user) override;
    // Requests of the own user (the setting "username") are ignored, as the real one does.
    void onDNetSearchRequest(QString i_user, quint32 i_req, QString i_searchText) override;

    // The three containers of a share-list answer, uncompressed: the public map, an empty
    // attribute translation table and the private map.
    static QByteArray EncodeShare(const FileInfoMap& i_share, const FileInfoMap& i_privateShare);
    // Writes the own upload speed the way the shared-files subsystem does.
    static void SetUploadSpeed(int i_speed);

    FileInfoMap publicShare;
    QMap<QString, FileInfoMap> privateShares;

    QStringList shareListRequests;
    QList<SearchRequest> searchRequests;

private:
    SharedFilesProvider* mp_previous = nullptr;
};
