#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <memory>

// An X server of a test's own (Xvfb on a display it picks itself) and what tests ask of its screen.
class XDisplay {
public:
    XDisplay() = default;
    ~XDisplay();
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    // Starts a new server; its display in name().
    bool start();
    // Ends the server at once, as a desktop that goes away; true once it has gone.
    bool kill();
    // Ends the server if it runs.
    void stop();

    // The display, as DISPLAY names it.
    QString name() const { return m_name; }
    // This process's environment with DISPLAY on this server.
    QProcessEnvironment environment() const;
    // The names of the program's shown top-level windows.
    QStringList windowNames() const;
    // The names of every window on the server, nested ones too.
    QStringList allWindowNames() const;
    // Runs xdotool on this display; its output, trimmed, in op_output.
    bool xdotool(const QStringList& i_arguments, QString* op_output = nullptr) const;

private:
    QStringList namesMatching(const QString& i_listing, const QString& i_pattern) const;

    std::unique_ptr<QProcess> m_server;
    QString m_name;
};
