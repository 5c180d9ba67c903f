#include "platform/forms/Scheduler.h"

#include <QTimer>
#include <map>
#include <memory>
#include <utility>

namespace {

// The event loop's timers; a QTimer never makes up a late tick.
class EventLoopScheduler : public TimerScheduler {
public:
    int Start(unsigned intervalMs, std::function<void()> tick) override {
        auto timer = std::make_unique<QTimer>();
        timer->setInterval(int(intervalMs));
        QObject::connect(timer.get(), &QTimer::timeout, std::move(tick));
        timer->start();
        int id = ++FLastId;
        FTimers[id] = std::move(timer);
        return id;
    }
    void Stop(int id) override {
        auto it = FTimers.find(id);
        if (it == FTimers.end())
            return;
        it->second->stop();
        // A timer may stop itself from its own tick: free it once control is back in the loop.
        it->second.release()->deleteLater();
        FTimers.erase(it);
    }

private:
    int FLastId = 0;
    std::map<int, std::unique_ptr<QTimer>> FTimers;
};

EventLoopScheduler& EventLoop() {
    static EventLoopScheduler scheduler;
    return scheduler;
}

TimerScheduler* Installed = nullptr;

} // namespace

TimerScheduler& CurrentScheduler() { return Installed ? *Installed : EventLoop(); }

TimerScheduler* InstallScheduler(TimerScheduler* scheduler) {
    return std::exchange(Installed, scheduler);
}
