/*
 * Turns calls on the window into strings in one list, from which alerts() and icons() recover the
 * arguments by cutting off the prefix. The order of the list is the order of the calls.
 */
#include "support/FakeShellWindow.h"

bool FakeShellWindow::isInitialized() const {
    return m_initialized;
}

void FakeShellWindow::popupAlert(const QString& i_text) {
    m_calls << QStringLiteral("popupAlert:") + i_text;
}

void FakeShellWindow::setApplicationIcon(const QString& i_resourcePath) {
    m_calls << QStringLiteral("setApplicationIcon:") + i_resourcePath;
}

void FakeShellWindow::resetApplicationIcon() {
    m_calls << QStringLiteral("resetApplicationIcon");
}

bool FakeShellWindow::isMainWindowActive() const {
    return m_active;
}

QStringList FakeShellWindow::calls(const QString& i_prefix) const {
    QStringList matching;
    for (const QString& call : m_calls)
        if (call.startsWith(i_prefix))
            matching << call;
    return matching;
}

QStringList FakeShellWindow::alerts() const {
    QStringList alerts;
    // The prefix with its colon is 11 characters, so "popupAlert:hi" yields "hi".
    for (const QString& call : calls(QStringLiteral("popupAlert:")))
        alerts << call.mid(int(qstrlen("popupAlert:")));
    return alerts;
}

QStringList FakeShellWindow::icons() const {
    QStringList icons;
    for (const QString& call : m_calls) {
        // Only the first colon belongs to the prefix: "setApplicationIcon::/icons/online_icon"
        // yields ":/icons/online_icon", the resource path with its own colon intact.
        if (call.startsWith(QLatin1String("setApplicationIcon:")))
            icons << call.mid(int(qstrlen("setApplicationIcon:")));
        else if (call == QLatin1String("resetApplicationIcon"))
            icons << QStringLiteral("reset");
    }
    return icons;
}
