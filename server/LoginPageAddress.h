#pragma once

#include <QString>
#include <QUrl>

// The network's web login page for an account: http://<web host>/qtlogin.php?username=<name>.
// The name travels as one percent-encoded query item, so "&", "#", "+", "%" and blanks stay part
// of it; an empty name leaves the query "username=".
QUrl LoginPageAddress(const QString& i_userName);

// The network's port test page for the own listening port: http://<web host>/porttest.php?port=<port>.
QUrl PortTestPageAddress(int i_port);
