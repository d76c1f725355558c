// The tray icon and its menu, and how the main window reacts to closing, state changes, moves and
// resizes; the size manager keeps the geometry through SizeProxy.
#include "app/MainWindow.h"

#include "platform/Tray.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QIcon>
#include <QMenu>
#include <QMetaObject>
#include <QMoveEvent>
#include <QPoint>
#include <QRect>
#include <QResizeEvent>
#include <QSize>

namespace {

// Font weight of the tray menu's title entry.
constexpr int kTitleWeight = 75;

} // namespace

// ---- Tray ----

void MainWindow::setUpTray() {
    mp_tray->setIcon(QIcon(":/icons/offline_icon"));
    QMenu* menu = new QMenu(this);
    // The entry keeps the title of this moment; the user name joins the window title later.
    QAction* title = menu->addAction(windowTitle());
    QFont font = title->font();
    font.setWeight(kTitleWeight);
    title->setFont(font);
    connect(title, &QAction::triggered, this, &MainWindow::onTrayMenuTitleClicked);
    menu->addSeparator();
    QAction* quit = menu->addAction(QStringLiteral("Quit"));
    connect(quit, &QAction::triggered, this, &MainWindow::onQuit);
    mp_tray->setContextMenu(menu);
    mp_tray->show();
}

void MainWindow::onTrayIconActivated(QSystemTrayIcon::ActivationReason i_reason) {
    // A double or middle click does nothing; the toolkit opens the menu on a context request.
    if (i_reason == QSystemTrayIcon::Trigger)
        bringWindowToFront();
}

void MainWindow::onTrayMenuTitleClicked() {
    bringWindowToFront();
}

void MainWindow::onQuit() {
    // The entry point then destroys the window, whose destructor is the shutdown.
    QCoreApplication::quit();
}

void MainWindow::bringWindowToFront() {
    show();
    raise();
    activateWindow();
    // Only the minimised bit goes: a maximised window comes back maximised.
    setWindowState(windowState() & ~Qt::WindowMinimized);
}

// ---- Window events ----

void MainWindow::closeEvent(QCloseEvent* ip_event) {
    // Closing ends the client like Quit; nothing hides the window to the tray.
    QMainWindow::closeEvent(ip_event);
}

void MainWindow::changeEvent(QEvent* ip_event) {
    QMainWindow::changeEvent(ip_event);
    // Raising a window that was just minimised would bring it back at once.
    if (ip_event->type() == QEvent::WindowStateChange && !isMinimized())
        raise();
}

void MainWindow::moveEvent(QMoveEvent* ip_event) {
    QMainWindow::moveEvent(ip_event);
    if (isMaximized())
        return;
    const QPoint position = ip_event->pos();
    QMetaObject::invokeMethod(
        this, [this, position] { processMoveEvent(position.x(), position.y()); }, Qt::QueuedConnection);
}

void MainWindow::resizeEvent(QResizeEvent* ip_event) {
    QMainWindow::resizeEvent(ip_event);
    const QSize size = ip_event->size();
    QMetaObject::invokeMethod(
        this, [this, size] { processResizeEvent(size.width(), size.height()); }, Qt::QueuedConnection);
}

void MainWindow::processMoveEvent(int, int) {
    // The geometry of this moment counts, not the one queued: the toolkit has finished by now.
    if (isMaximized())
        return;
    m_sizeProxy.reportMoved(geometry().x(), geometry().y());
}

void MainWindow::processResizeEvent(int, int) {
    if (isMaximized())
        return;
    m_sizeProxy.reportResized(geometry().width(), geometry().height());
}

// ---- Size proxy ----

int MainWindow::SizeProxy::GetX() {
    return mp_window->geometry().x();
}

int MainWindow::SizeProxy::GetY() {
    return mp_window->geometry().y();
}

int MainWindow::SizeProxy::GetWidth() {
    return mp_window->geometry().width();
}

int MainWindow::SizeProxy::GetHeight() {
    return mp_window->geometry().height();
}

void MainWindow::SizeProxy::SetPosition(int x, int y) {
    QRect geometry = mp_window->geometry();
    geometry.moveTo(x, y);
    mp_window->setGeometry(geometry);
}

void MainWindow::SizeProxy::SetSize(int width, int height) {
    QRect geometry = mp_window->geometry();
    geometry.setSize(QSize(width, height));
    mp_window->setGeometry(geometry);
}
