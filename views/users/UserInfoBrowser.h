#pragma once

#include <QTextBrowser>

// Shows another user's information: only the picture it was given is shown, nothing else is ever
// loaded, and no link is followed.
class UserInfoBrowser : public QTextBrowser {
    Q_OBJECT
public:
    explicit UserInfoBrowser(QWidget* ip_parent = nullptr);

    QVariant loadResource(int i_type, const QUrl& i_name) override;
};
