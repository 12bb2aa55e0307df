// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QMutex>
#include <QQuickWindow>

#include <algorithm>
#include <chrono>
#include <optional>
#include <vector>

// When a window's frames start (the scene is synchronised) and when they are on
// screen, recorded on the render thread.
class FrameClock {
public:
    using Clock = std::chrono::steady_clock;

    // A frame: synchronised at start, on screen at shown.
    struct Frame {
        Clock::time_point start;
        Clock::time_point shown;
    };

    explicit FrameClock(QQuickWindow* window)
    {
        QObject::connect(
            window, &QQuickWindow::beforeSynchronizing, window, [this] { record(m_starts); },
            Qt::DirectConnection);
        QObject::connect(
            window, &QQuickWindow::frameSwapped, window, [this] { record(m_swaps); }, Qt::DirectConnection);
    }

    // The first frame to start after t, once it is on screen.
    [[nodiscard]] std::optional<Frame> firstFrameAfter(Clock::time_point t) const
    {
        QMutexLocker lock(&m_mutex);
        const auto start = std::upper_bound(m_starts.begin(), m_starts.end(), t);
        if (start == m_starts.end())
            return std::nullopt;
        const auto swap = std::upper_bound(m_swaps.begin(), m_swaps.end(), *start);
        if (swap == m_swaps.end())
            return std::nullopt;
        return Frame {*start, *swap};
    }

    // The first time a frame reached the screen after t.
    [[nodiscard]] std::optional<Clock::time_point> firstSwapAfter(Clock::time_point t) const
    {
        QMutexLocker lock(&m_mutex);
        const auto swap = std::upper_bound(m_swaps.begin(), m_swaps.end(), t);
        return swap == m_swaps.end() ? std::nullopt : std::optional(*swap);
    }

private:
    void record(std::vector<Clock::time_point>& times)
    {
        QMutexLocker lock(&m_mutex);
        times.push_back(Clock::now());
    }

    mutable QMutex m_mutex;
    std::vector<Clock::time_point> m_starts;
    std::vector<Clock::time_point> m_swaps;
};
