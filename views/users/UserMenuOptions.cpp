#include "views/users/UserMenuOptions.h"

#include <QMenu>

namespace {

UserMenuOptions::Filler g_filler = nullptr;

} // namespace

UserMenuOptions::UserMenuOptions(QMenu* menu, QString user, QObject* parent)
    : QObject(parent), m_user(std::move(user)) {
    if (!menu)
        return;
    if (!menu->actions().isEmpty())
        menu->addSeparator();
    if (g_filler)
        g_filler(menu, m_user, this);
}

void UserMenuOptions::InstallFiller(Filler i_filler) {
    g_filler = i_filler;
}
