#pragma once
// Panels, scroll boxes and timers.

#include <functional>
#include <memory>

#include "platform/forms/Controls.h"
#include "platform/runtime/Types.h"

class TPanel : public TWinControl {
public:
    explicit TPanel(TComponent* owner);
    void SetCaption(const std::string& caption) override;
};

// A window whose controls scroll: its scroll range always takes in every control on it.
class TScrollBox : public TWinControl {
public:
    explicit TScrollBox(TComponent* owner);
    ~TScrollBox() override;

    QWidget* ClientWidget() const override;
    // Scrolls the least that brings the control, one of those on the box, wholly into view.
    void ScrollInView(TControl* control);
    // How far the box is scrolled, in pixels.
    TPoint ScrollPosition() const;

private:
    class QScrollArea* Area() const;
};

// Calls OnTimer every Interval milliseconds while Enabled; starts counting when created.
class TTimer : public TComponent {
public:
    explicit TTimer(TComponent* owner);
    ~TTimer() override;

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool enabled);
    unsigned Interval() const { return FInterval; }
    void SetInterval(unsigned interval);
    // Starts counting the interval afresh from now, while Enabled (setting Enabled or Interval to the
    // value it already has changes nothing). A held press repeats through TAutoRepeat instead.
    void Restart();

    TNotifyEvent OnTimer;

private:
    void Stop();

    bool FEnabled = true;
    unsigned FInterval = 1000;
    class TimerScheduler* FScheduler = nullptr;
    int FId = 0;
};

// The repeat of something held down (a button, an arrow): after Start, Tick runs once the delay has
// passed and then every interval, until Stop. Tick may stop the repeat, start it again, or destroy it
// with the control that holds it.
class TAutoRepeat {
public:
    explicit TAutoRepeat(std::function<void()> tick);
    ~TAutoRepeat();
    TAutoRepeat(const TAutoRepeat&) = delete;
    TAutoRepeat& operator=(const TAutoRepeat&) = delete;

    // Counts the delay afresh from now, whatever ran before. A delay or interval of 0 means no tick.
    void Start(unsigned delay, unsigned interval);
    void Stop();
    bool Running() const;
    // The ticks that follow come every interval from now.
    void SetInterval(unsigned interval);
    // Inside Tick: this tick did not count, so the ticks keep the spacing they had before it (the
    // delay while no tick has counted yet).
    void Skip();

private:
    void Tick();

    std::function<void()> FTick;
    std::unique_ptr<TTimer> FTimer; // made at the first Start
    unsigned FInterval = 0;
    unsigned FSpacing = 0; // the timer's interval before the tick that runs
};
