#pragma once
// Waiting on events without sleeping: the message loop runs until a condition holds, within a bound.

#include <QCoreApplication>
#include <QTimer>
#include <functional>

// Handles messages as they come until done() holds; false when five seconds pass first.
inline bool RunUntil(const std::function<bool()>& done, int milliseconds = 5000) {
    QTimer limit;
    limit.setSingleShot(true);
    limit.start(milliseconds);
    while (!done() && limit.isActive())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return done();
}
