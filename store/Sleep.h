#pragma once

#include <QThread>

// A thread class with no behaviour of its own.
class Sleep : public QThread {
public:
    using QThread::QThread;
};
