/*
 * Edits the note that the item store holds for a user. GetDialog links a new window's address to
 * the user's item, and later calls follow that link back to the open window. The constructor loads
 * the stored note, OnSaveNote writes it back, and the destructor removes the window's item.
 */
#include "views/users/UserNoteDialog.h"

#include "store/Data.h"
#include "store/LiveObjects.h"
#include "store/TypeDeclarations.h"
#include "ui_UserNoteDialog.h"

#include <QIcon>

void UserNoteDialog::init() {
    DeclareType("user_note_dialog", 0, true);
    DeclareRelation("user_note_dialog", "user", One, One);
}

UserNoteDialog* UserNoteDialog::GetDialog(QString i_user) {
    Item user = d["user"]->item(Value(i_user));
    if (UserNoteDialog* open = LiveObjects<UserNoteDialog>::Find(user.hasItem("user_note_dialog"))) {
        open->activateWindow();
        return open;
    }
    UserNoteDialog* dialog = new UserNoteDialog(i_user, nullptr);
    user = d["user"]->item(Value(i_user));
    user += d["user_note_dialog"]->item(Value(dialog));
    return dialog;
}

UserNoteDialog::UserNoteDialog(QString i_user, QWidget* ip_parent)
    : QDialog(ip_parent), mp_ui(new Ui::UserNoteDialog), m_user(std::move(i_user)) {
    LiveObjects<UserNoteDialog>::Add(this);
    mp_ui->setupUi(this);
    // Closing deletes the window, also through accept() after a save, so a pointer from GetDialog
    // must not be used past that.
    setAttribute(Qt::WA_DeleteOnClose);
    const Item note = d["user"]->item(Value(m_user)).hasItem("user_note");
    if (note.isNotNull())
        mp_ui->noteEdit->setPlainText(note.asString());
    setWindowIcon(QIcon(":/icons/note_icon"));
    setWindowTitle(m_user);
    connect(mp_ui->saveButton, &QPushButton::clicked, this, &UserNoteDialog::OnSaveNote);
    connect(mp_ui->clearButton, &QPushButton::clicked, this, &UserNoteDialog::OnClearNote);
}

UserNoteDialog::~UserNoteDialog() {
    LiveObjects<UserNoteDialog>::Remove(this);
    if (Type* dialogs = d.hasType("user_note_dialog"))
        dialogs->hasItem(Value(this)).remove();
}

QString UserNoteDialog::text() const {
    return mp_ui->noteEdit->toPlainText();
}

void UserNoteDialog::OnSaveNote() {
    const QString note = text().trimmed();
    Item user = d["user"]->item(Value(m_user));
    // A note of only spaces or line breaks trims to nothing, so saving it unlinks the stored note.
    if (note.isEmpty())
        user.disconnect("user_note");
    else
        user += d["user_note"]->item(Value(note));
    accept();
}

// Empties the editor only: the stored note stays until OnSaveNote runs.
void UserNoteDialog::OnClearNote() {
    mp_ui->noteEdit->clear();
}
