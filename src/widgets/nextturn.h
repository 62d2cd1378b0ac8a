#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>

namespace altivane {

// Runs work once at the next turn of the event loop, however often it is asked for until then:
// a window that shows only the last state of what it follows is brought up to date once per
// burst of changes. Nothing runs once context is gone.
class NextTurn final
{
public:
    NextTurn(QObject *context, std::function<void()> work) : m_context(context), m_work(std::move(work)) {}

    void Request()
    {
        if (m_pending)
            return;
        m_pending = true;
        QMetaObject::invokeMethod(m_context, [this] { if (m_pending) RunNow(); }, Qt::QueuedConnection);
    }
    // The work at once; a request still queued then does nothing more.
    void RunNow()
    {
        m_pending = false;
        m_work();
    }

private:
    QObject *m_context;
    std::function<void()> m_work;
    bool m_pending = false;
};

// Like NextTurn for a window whose update is slow next to a keystroke: a change after a quiet
// spell still runs the work at the next turn of the event loop, but changes that follow within
// Quiet of the last run are held until none has come for Quiet, so a burst of typing is shown once
// it pauses and no keystroke waits for the window. Nothing runs once context is gone.
class WhenQuiet final
{
public:
    static constexpr int Quiet = 250; // [ms]

    WhenQuiet(QObject *context, std::function<void()> work) : m_work(std::move(work))
    {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, context, [this] { RunNow(); });
    }

    void Request()
    {
        if (m_timer.isActive() && m_timer.interval() == 0)
            return; // already due at the next turn
        const bool burst = m_timer.isActive() || (m_lastRun.isValid() && m_lastRun.elapsed() < Quiet);
        m_timer.start(burst ? Quiet : 0);
    }
    // The work at once; a held request then does nothing more.
    void RunNow()
    {
        m_timer.stop();
        m_work();
        m_lastRun.start();
    }

private:
    QTimer m_timer;
    std::function<void()> m_work;
    QElapsedTimer m_lastRun; // since the end of the last run
};

} // namespace altivane
