#pragma once

#include <QString>
#include <QUrl>

// The network's web login page for an account: http://<web host>/qtlogin.php?username=<name>.
// The name travels as one percent-encoded query item, so "&", "#", "+", "%" and blanks stay part
// of it; an empty name leaves the query "username=".
QUrl LoginPageAddress(const QString& i_userName);
