#pragma once

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class UserNoteDialog;
}

// The note on one user, one window per user, found through the user's "user_note_dialog" item.
// Save stores the note and closes; closing otherwise discards the edits.
class UserNoteDialog : public QDialog {
    Q_OBJECT
public:
    // Once at start-up, before the first GetDialog: the registry type.
    static void init();
    // The user's open note window, activated, or else a new one; the caller shows it.
    static UserNoteDialog* GetDialog(QString i_user);

    UserNoteDialog(QString i_user, QWidget* ip_parent);
    ~UserNoteDialog() override;

    QString user() const { return m_user; }
    QString text() const;

public slots:
    void OnSaveNote();
    void OnClearNote();

private:
    std::unique_ptr<Ui::UserNoteDialog> mp_ui;
    QString m_user;
};
