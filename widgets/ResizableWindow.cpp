/*
 * Defines just the constructor and destructor; derived windows supply the geometry.
 */
#include "widgets/ResizableWindow.h"

ResizableWindow::ResizableWindow(QObject* parent) : QObject(parent) {}

ResizableWindow::~ResizableWindow() = default;
