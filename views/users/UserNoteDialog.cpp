#include "views/users/UserNoteDialog.h"

#include "store/Data.h"

#include <QHash>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

QHash<QString, UserNoteDialog*>& Open() {
    static QHash<QString, UserNoteDialog*> open;
    return open;
}

} // namespace

UserNoteDialog* UserNoteDialog::GetDialog(QString i_user) {
    if (UserNoteDialog* open = Open().value(i_user)) {
        open->activateWindow();
        return open;
    }
    return new UserNoteDialog(std::move(i_user));
}

UserNoteDialog::UserNoteDialog(QString i_user)
    : m_user(std::move(i_user)), mp_edit(new QPlainTextEdit(this)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName("UserNoteDialog");
    setWindowTitle(tr("Note on %1").arg(m_user));
    mp_edit->setObjectName("noteEdit");
    mp_edit->setReadOnly(true);
    QVBoxLayout* layout = new QVBoxLayout(this);
    layout->addWidget(mp_edit);
    if (d.hasType("user") && d.hasType("user_note"))
        mp_edit->setPlainText(d["user"]->hasItem(Value(m_user)).hasItem("user_note").asString());
    Open().insert(m_user, this);
}

UserNoteDialog::~UserNoteDialog() {
    Open().remove(m_user);
}

QString UserNoteDialog::text() const {
    return mp_edit->toPlainText();
}
