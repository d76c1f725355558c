#pragma once

#include "widgets/ShellWindow.h"

#include <QString>
#include <QStringList>

// A main window for the toolbars' tests: its state is set by the test, and every call is
// recorded in order, e.g. "popupAlert:text", "setApplicationIcon::/icons/online_icon",
// "resetApplicationIcon".
class FakeShellWindow : public ShellWindow {
public:
    bool isInitialized() const override;
    void popupAlert(const QString& i_text) override;
    void setApplicationIcon(const QString& i_resourcePath) override;
    void resetApplicationIcon() override;
    bool isMainWindowActive() const override;

    void setInitialized(bool i_initialized) { m_initialized = i_initialized; }
    void setActive(bool i_active) { m_active = i_active; }

    QStringList calls() const { return m_calls; }
    // Only the calls that begin with the prefix.
    QStringList calls(const QString& i_prefix) const;
    void clearCalls() { m_calls.clear(); }
    QStringList alerts() const;
    // The icons set, with "reset" for each reset, in order.
    QStringList icons() const;

private:
    bool m_initialized = true;
    bool m_active = true;
    QStringList m_calls;
};
