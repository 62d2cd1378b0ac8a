#pragma once

#include "widgets/picturewidgets.h"

#include <functional>

namespace altivane {

// What the about window needs of the main window: whether it shows, and showing it (which
// creates it the first time).
class MainWindowAccess
{
public:
    virtual ~MainWindowAccess() = default;
    virtual bool MainVisible() const = 0;
    virtual void ShowMain() = 0;
};

// The clock of the start-up hold: the time of day, and one wait that ends on a monotonic clock,
// so that the hold never spins and also ends across midnight.
class HoldClock
{
public:
    virtual ~HoldClock() = default;
    virtual double TimeOfDay() const = 0; // seconds since midnight, with a fraction
    // Calls done once, seconds from now, unless context is gone by then.
    virtual void After(double seconds, QObject *context, std::function<void()> done) = 0;
};

// The system's clock and a single-shot timer on the event loop.
class SystemHoldClock final : public HoldClock
{
public:
    double TimeOfDay() const override;
    void After(double seconds, QObject *context, std::function<void()> done) override;
};

// The start-up picture and about window: a borderless, centred 400 x 250 picture of the product
// name and version. Created at start-up, it holds for about two seconds and then shows the main
// window; afterwards it is only hidden and shown again. A click or a switch to another window
// dismisses it. Closed by the windowing system, it is destroyed.
class VersionINF final : public PictureWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(VersionINF)
public:
    VersionINF(HoldClock &clock, MainWindowAccess &main, QWidget *parent = nullptr);

    // Creation: the window's size on this display, shown at once in the centre, then the hold.
    void Form_Load();

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void Form_Click();
    void Form_LostFocus();
    void Dismiss();
    void HoldEnded();

    HoldClock &m_clock;
    MainWindowAccess &m_main;
};

} // namespace altivane
