// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "StartupTrace.h"

#include "AppState.h"
#include "SpellChecker.h"

#include <QEvent>
#include <QQuickWindow>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <ctime>

namespace {

// Whole seconds become microseconds and the nanoseconds are divided down, dropping the remainder:
// 2 s and 1500 ns give 2000001.
qint64 microseconds(clockid_t clock)
{
    timespec now {};
    clock_gettime(clock, &now);
    return qint64(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

bool tracing()
{
    // Read once, at the first call; a later change of the environment has no effect. The static's
    // initialisation is thread-safe, which matters as mark() may also run on the render thread.
    static const bool enabled = qEnvironmentVariableIsSet("TOVRA_STARTUP_TRACE");
    return enabled;
}

} // namespace

StartupTrace* StartupTrace::createIfRequested(QObject* parent)
{
    return tracing() ? new StartupTrace(parent) : nullptr;
}

void StartupTrace::mark(const char* step)
{
    if (!tracing())
        return;
    std::fprintf(stderr, "tovra-startup %s %lld %lld %lld\n", step,
        static_cast<long long>(microseconds(CLOCK_REALTIME)),
        static_cast<long long>(microseconds(CLOCK_THREAD_CPUTIME_ID)),
        static_cast<long long>(microseconds(CLOCK_PROCESS_CPUTIME_ID)));
    std::fflush(stderr);
}

void StartupTrace::watchWindow(QWindow* window)
{
    window->installEventFilter(this);
    if (auto* quickWindow = qobject_cast<QQuickWindow*>(window)) {
        // Stamped where the swap happens, the render thread under a threaded loop.
        connect(
            quickWindow, &QQuickWindow::frameSwapped, this,
            [this] {
                // The monotonic clock keeps a change of the system time from shifting the buckets.
                const qint64 now = microseconds(CLOCK_MONOTONIC);
                // The count before the increment comes back, so exactly one swap sees 0.
                const int frame = m_frames.fetchAndAddRelaxed(1);
                if (frame == 0) {
                    m_firstFrameUs.storeRelaxed(now);
                    mark("first-frame");
                }
                // A swap 250000 µs after the first lands in bucket 2. From 2 s on the index is
                // past the array, and the swap counts in m_frames alone.
                const qint64 bucket = (now - m_firstFrameUs.loadRelaxed()) / 100000;
                if (bucket >= 0 && bucket < qint64(std::size(m_framesPerTenth)))
                    m_framesPerTenth[bucket].ref();
            },
            Qt::DirectConnection);
        // How often the launch overlay redraws the window in its time.
        QTimer::singleShot(framesCountedMs, this, [this] {
            QByteArray tenths;
            for (const QAtomicInt& count : m_framesPerTenth)
                tenths += QByteArray::number(count.loadRelaxed()) + ' ';
            // The timer runs from watchWindow(), the buckets from the first frame: with that frame
            // at 300 ms, the last three tenths are normally still zero here.
            std::fprintf(stderr,
                "tovra-startup-frames %d in the first %d ms; per 0.1 s from the first frame on: %s\n",
                m_frames.loadRelaxed(), framesCountedMs, tenths.constData());
        });
    }
}

void StartupTrace::watchState(AppState* appState)
{
    // Typing replaces the open document's record; the first replacement after the
    // key is the key landing in its block.
    connect(appState, &AppState::documentChanged, this, [this] {
        // Changes before the first key, such as those of loading, don't count.
        if (!m_keyPressed || m_edited)
            return;
        m_edited = true;
        mark("block-edited");
    });
}

void StartupTrace::watchSpelling(SpellChecker* checker)
{
    connect(checker, &SpellChecker::availableChanged, this, [] { mark("dictionary-ready"); });
}

bool StartupTrace::eventFilter(QObject* watched, QEvent* event)
{
    // An expose event also comes when a window gets hidden, hence the isExposed() check.
    if (event->type() == QEvent::Expose && !m_exposed && static_cast<QWindow*>(watched)->isExposed()) {
        m_exposed = true;
        mark("window-exposed");
    } else if (event->type() == QEvent::FocusIn) {
        mark("window-focused");
    } else if (event->type() == QEvent::KeyPress && !m_keyPressed) {
        // Set before the window handles the key, so the edit it causes already finds the flag.
        m_keyPressed = true;
        mark("key-press");
    }
    // The base class returns false, so the window still gets each event.
    return QObject::eventFilter(watched, event);
}
