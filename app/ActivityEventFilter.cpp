/*
 * Reports window activation and deactivation to the application object while one exists, then
 * returns the base filter's false, so delivery of the event goes on.
 */
#include "app/ActivityEventFilter.h"

#include "app/Application.h"

#include <QEvent>

bool ActivityEventFilter::eventFilter(QObject* ip_object, QEvent* ip_event) {
    Application* application = Application::Obj();
    if (application) {
        if (ip_event->type() == QEvent::WindowActivate)
            application->OnWindowActivated();
        else if (ip_event->type() == QEvent::WindowDeactivate)
            application->OnWindowDeactivated();
    }
    return QObject::eventFilter(ip_object, ip_event);
}
