#pragma once

#include <QObject>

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

} // namespace altivane
