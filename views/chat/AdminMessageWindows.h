#pragma once

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>

class AdminMessageDialog;
class QWidget;

// The administrator message windows open at once. A server decides how many messages come: a
// text already open is raised again, and past the cap further texts go to the newest window
// instead of piling up windows on top.
class AdminMessageWindows {
public:
    static constexpr int kMaxWindows = 10;

    // The windows open with ip_parent as their parent.
    explicit AdminMessageWindows(QWidget* ip_parent);

    // Shows the text: raises the window that shows it already, else opens a window for it or,
    // past the cap, adds it to the newest window. Returns the window that shows it.
    AdminMessageDialog* show(const QString& i_text);

private:
    QWidget* mp_parent;
    // The windows open now, oldest first, and the window that shows each text, so that a text is
    // found without walking every window.
    QList<QPointer<AdminMessageDialog>> m_windows;
    QHash<QString, QPointer<AdminMessageDialog>> m_texts;
};
