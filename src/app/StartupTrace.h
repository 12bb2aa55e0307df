// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAtomicInt>
#include <QObject>

class AppState;
class SpellChecker;
class QWindow;

// Time stamps of the way from exec to the first key in the open block, for the
// start-up benchmark (bench/first-key.sh). Off unless TOVRA_STARTUP_TRACE is set;
// then each step prints one line to stderr:
//   tovra-startup STEP WALL_US GUI_CPU_US PROCESS_CPU_US
// with the wall clock in microseconds since the Unix epoch (comparable with a
// shell's $EPOCHREALTIME) and the CPU time the calling thread (the GUI thread,
// except for first-frame under a threaded render loop) and the whole process
// have used so far. Then one line tells how many frames were swapped in the first
// seconds (the launch overlay's time).
class StartupTrace : public QObject {
    Q_OBJECT
public:
    // Null unless tracing is asked for.
    [[nodiscard]] static StartupTrace* createIfRequested(QObject* parent);
    // The first steps, before there is anything to watch.
    static void mark(const char* step);

    // The first exposure and frame of the window, and the first key it gets.
    void watchWindow(QWindow* window);
    // The first edit of a document after that key.
    void watchState(AppState* appState);
    // The dictionary arriving from its worker thread.
    void watchSpelling(SpellChecker* checker);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;

    static constexpr int framesCountedMs = 2000;
    QAtomicInt m_frames;
    QAtomicInteger<qint64> m_firstFrameUs;
    QAtomicInt m_framesPerTenth[20];
    bool m_exposed = false;
    bool m_keyPressed = false;
    bool m_edited = false;
};
