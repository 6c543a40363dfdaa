#pragma once
// Shared by the start-up measuring programs: prints on stdout, as
//   main <ns> shown <ns>
// the monotonic clock at main() and when the window has been exposed and painted for the
// first time and the event loop has come round again, then ends the event loop. The caller
// (bench/coldstart.py) notes the same clock just before it starts the process.

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <functional>
#include <ctime>

namespace startupprobe {

inline long long monotonicNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

// Watches the window's first paint.
class FirstPaint : public QObject {
public:
    FirstPaint(QWidget* window, long long mainNs, std::function<void()> then)
        : QObject(window), m_mainNs(mainNs), m_then(std::move(then))
    {
        window->installEventFilter(this);
        // Nothing shows within ten seconds: say so rather than hang the measurement.
        QTimer::singleShot(10000, this, [] {
            std::fputs("timeout\n", stdout);
            std::fflush(stdout);
            QCoreApplication::exit(2);
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            // After the paint has been done and flushed, on the next turn of the event loop.
            QTimer::singleShot(0, this, [this] {
                std::printf("main %lld shown %lld\n", m_mainNs, monotonicNs());
                std::fflush(stdout);
                m_then();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    long long m_mainNs;
    std::function<void()> m_then;
    bool m_seen = false;
};

} // namespace startupprobe
