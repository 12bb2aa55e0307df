// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtTest
import Tovra

// The open tasks panel asks for no frames once its animations have settled: the
// streak's flame breathes after the panel opens, then rests, and nothing else moves.
Item {
    id: root
    width: 240
    height: 900

    Loader {
        id: loader
        width: 240
        height: 900
        active: false
        sourceComponent: TasksPanelView {}
    }

    SignalSpy {
        id: frames
        target: root.Window.window
        signalName: "frameSwapped"
    }

    TestCase {
        name: "TasksPanelStill"
        when: windowShown

        // Frames swapped over a span of several of the flame's steps. The clock card
        // rolls its digits when a minute turns: a span that saw one is taken again.
        function framesOverASpan() {
            const clock = loader.item.controller
            for (let attempt = 0; attempt < 3; ++attempt) {
                const time = clock.timeText
                frames.clear()
                wait(600)
                if (clock.timeText === time)
                    return frames.count
            }
            fail("the minute kept turning")
        }

        function test_no_frames_once_settled() {
            tasksTest.setTasks(["one", "+two"])
            loader.active = true
            waitForRendering(loader.item)
            const flame = findChild(loader.item, "streakFlame")
            verify(flame, "no streak flame")
            verify(flame.moving, "the flame breathes when the panel opens")
            verify(framesOverASpan() > 0, "a breathing flame shows in frames")
            // Its time is short here; how long it moves is the flame's own test.
            flame.moveMs = 0
            tryVerify(() => !flame.moving, 3000)
            // The flame's resting state is drawn once; then nothing is.
            verify(framesOverASpan() <= 1, "the flame went on moving after it came to rest")
            compare(framesOverASpan(), 0)
            loader.active = false
        }
    }
}
