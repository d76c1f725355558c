#pragma once

// Search replies as the benches build them, and their way into the search page: the shared-files
// subsystem's receive slot, where the peer messenger hands a decoded reply.

#include "shares/SharedFoldersManager.h"
#include "store/FileInfo.h"

#include <QString>

#include <list>
#include <vector>

struct SearchReply {
    QString user;
    std::list<FileInfo> files;
    bool free;
    int speed;
    int queue;
};

// The replies of one layout: each of i_users answers i_replies times with i_files files.
inline std::vector<SearchReply> SearchReplies(int i_users, int i_replies, int i_files, const QString& i_word,
                                              qint64 i_sizeStep = 1) {
    std::vector<SearchReply> replies;
    for (int r = 0; r < i_replies; ++r)
        for (int u = 0; u < i_users; ++u) {
            SearchReply reply{QString("user%1").arg(u), {}, u % 3 == 0, (u * 37) % 5000 * 100, u % 11};
            for (int f = 0; f < i_files; ++f) {
                FileInfo info;
                info.name = QString("@@abcde\\Music\\Album %1\\%2 track %3 %4.mp3")
                                .arg(r)
                                .arg(i_word)
                                .arg(f)
                                .arg(u)
                                .toStdString();
                info.size = (qint64(u) * 1000 + f) * i_sizeStep + 1;
                info.attributes.attributes.push_back({0, 128 + f});
                reply.files.push_back(info);
            }
            replies.push_back(reply);
        }
    return replies;
}

inline void FeedSearchReply(unsigned int i_ticket, SearchReply& io_reply) {
    std::list<FileInfo> none;
    sharedFoldersManager->onReceivedSearchResults(io_reply.user, i_ticket, io_reply.files, none,
                                                  io_reply.free, io_reply.speed, io_reply.queue);
}
