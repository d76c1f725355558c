#pragma once

#include <QString>

// What the toolbars need of the main window, which lives above this library. The composition
// root hands the main window to the toolbars through this interface.
class ShellWindow {
public:
    virtual ~ShellWindow() = default;

    // True once the client data is loaded and the connection to the server has been started.
    virtual bool isInitialized() const = 0;
    // A balloon at the tray icon, where the desktop offers one.
    virtual void popupAlert(const QString& i_text) = 0;
    // The icon of the application, the main window and the tray, from a resource path.
    virtual void setApplicationIcon(const QString& i_resourcePath) = 0;
    // Back to the icon of the connection and away state.
    virtual void resetApplicationIcon() = 0;
    // Whether the main window is the active window.
    virtual bool isMainWindowActive() const = 0;
};
