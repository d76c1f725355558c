/*
 * Routes each administrator text to one window: the open one that shows it, the newest once the
 * cap is reached, or a new one. The QPointers turn null when a dialog is deleted, so both
 * containers can be swept on later calls.
 */
#include "views/chat/AdminMessageWindows.h"

#include "views/chat/AdminMessageDialog.h"

#include <algorithm>
#include <iterator>

AdminMessageWindows::AdminMessageWindows(QWidget* ip_parent) : mp_parent(ip_parent) {}

AdminMessageDialog* AdminMessageWindows::show(const QString& i_text) {
    const QPointer<AdminMessageDialog> shown = m_texts.value(i_text);
    if (shown && shown->isVisible()) {
        shown->raise();
        return shown;
    }
    m_windows.erase(std::remove_if(m_windows.begin(), m_windows.end(),
                                   [](const QPointer<AdminMessageDialog>& i_window) {
                                       // A closed dialog lives on until its deferred deletion, so
                                       // a pointer that is not null is no proof of an open window.
                                       return !i_window || !i_window->isVisible();
                                   }),
                    m_windows.end());
    if (m_windows.size() >= kMaxWindows) {
        // The sweep left only live windows, so this is not null. With 10 open, an eleventh text
        // joins the tenth window.
        AdminMessageDialog* newest = m_windows.last();
        newest->appendText(i_text);
        m_texts.insert(i_text, newest);
        return newest;
    }
    // A new window opens only once the user closed one: the texts of closed windows go then.
    for (auto text = m_texts.begin(); text != m_texts.end();)
        text = text.value() ? std::next(text) : m_texts.erase(text);
    AdminMessageDialog* dialog = new AdminMessageDialog(i_text, mp_parent);
    m_windows << dialog;
    m_texts.insert(i_text, dialog);
    dialog->setWindowFlags(dialog->windowFlags() | Qt::WindowStaysOnTopHint);
    dialog->show();
    return dialog;
}
