#pragma once

#include <QDialog>
#include <QString>

class QPlainTextEdit;

// The note on one user, one window per user. It shows the stored note; editing and saving come
// with the users issue.
class UserNoteDialog : public QDialog {
    Q_OBJECT
public:
    // The user's open note window, activated, or else a new one; the caller shows it.
    static UserNoteDialog* GetDialog(QString i_user);

    ~UserNoteDialog() override;
    QString user() const { return m_user; }
    QString text() const;

private:
    explicit UserNoteDialog(QString i_user);

    QString m_user;
    QPlainTextEdit* mp_edit;
};
