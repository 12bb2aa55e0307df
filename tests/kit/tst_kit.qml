// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import QtTest
import Tovra

// The visual kit: chips, the flame, cards and the dark look of plain controls.
Item {
    id: root
    width: 900
    height: 600

    Component { id: chipComponent; IconChipButton { icon: "textformat"; tip: "Heading" } }
    Component { id: flameComponent; AnimatedFlame { size: 16 } }
    Component { id: menuComponent; TovraMenu { TovraMenuItem { text: "Copy" } } }
    Component { id: textFieldComponent; TextField {} }
    Component {
        id: cardComponent
        PanelCard {
            width: 240
            padding: 18
            property alias body: body
            Rectangle { id: body; implicitWidth: 50; implicitHeight: 40 }
        }
    }
    Component { id: signalSpyComponent; SignalSpy {} }

    function findChild(item, name) {
        if (!item)
            return null
        if (item.objectName === name)
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = findChild(item.children[i], name)
            if (found)
                return found
        }
        return null
    }

    TestCase {
        name: "ChipButtons"
        when: windowShown

        function test_hoverWidensAndShowsTheTip() {
            const chip = createTemporaryObject(chipComponent, root, { x: 100, y: 100 })
            compare(chip.width, 32)
            compare(chip.height, 28)
            mouseMove(chip, 10, 14)
            verify(chip.hovered)
            tryVerify(() => chip.hoverProgress === 1, 1500)
            const label = findChild(chip, "tip")
            verify(label.visible)
            compare(label.text, "Heading")
            verify(chip.width > 60, "width " + chip.width)
            compare(chip.width, chip.hoverWidth)
            mouseMove(root, 10, 10)
            verify(!chip.hovered)
            tryCompare(chip, "width", 32, 1500)
            verify(!label.visible)
        }

        // Widening is critically damped: no width the chip takes on the way passes
        // its target.
        function test_hoverWideningDoesNotOvershoot() {
            const chip = createTemporaryObject(chipComponent, root, { x: 100, y: 100 })
            let widest = 0
            let changes = 0
            const note = () => { widest = Math.max(widest, chip.width); ++changes }
            chip.widthChanged.connect(note)
            mouseMove(chip, 10, 14)
            // The spring ends exactly on its target.
            tryVerify(() => chip.hoverProgress === 1, 1500)
            chip.widthChanged.disconnect(note)
            verify(changes > 3, "the width jumped in " + changes + " steps")
            verify(widest <= chip.hoverWidth + 0.01, widest + " > " + chip.hoverWidth)
        }

        function test_pressShrinksAndReleaseOutsideDoesNotClick() {
            let clicks = 0
            const chip = createTemporaryObject(chipComponent, root, { x: 100, y: 100, action: () => ++clicks })
            mousePress(chip, 10, 14)
            verify(chip.pressed)
            tryVerify(() => Math.abs(chip.scale - 0.94) < 0.01, 1000)
            mouseMove(root, 400, 400)
            // Dragged off, the chip stays pressed and shrunk until its press spring
            // has come to rest.
            tryCompare(chip, "pressProgress", 1, 1500)
            verify(chip.pressed)
            verify(chip.scale < 0.97)
            mouseRelease(root, 400, 400)
            verify(!chip.pressed)
            tryVerify(() => Math.abs(chip.scale - 1) < 0.001, 1500)
            compare(clicks, 0)

            mouseClick(chip, 10, 14)
            compare(clicks, 1)
        }

        function test_clickRunsTheActionAndSignals() {
            let ran = 0
            const chip = createTemporaryObject(chipComponent, root, { action: () => ++ran })
            const spy = createTemporaryObject(signalSpyComponent, root, { target: chip, signalName: "clicked" })
            mouseClick(chip)
            compare(ran, 1)
            compare(spy.count, 1)
        }
    }

    TestCase {
        name: "AnimatedFlame"
        when: windowShown

        // A small flame keeps flickering, and every value its scales and glow take
        // stays within their swings.
        function test_flickersWithinItsRanges() {
            const flame = createTemporaryObject(flameComponent, root)
            let phases = new Set()
            let outside = []
            const note = () => {
                for (const value of [flame.flickerA, flame.flickerB, flame.glowBreathing]) {
                    if (!(value >= 0 && value <= 1))
                        outside.push(value)
                }
                phases.add(Math.round(flame.flickerB * 10))
            }
            flame.flickerAChanged.connect(note)
            flame.flickerBChanged.connect(note)
            flame.glowBreathingChanged.connect(note)
            tryVerify(() => phases.size > 3, 3000, "flame is not moving")
            flame.flickerAChanged.disconnect(note)
            flame.flickerBChanged.disconnect(note)
            flame.glowBreathingChanged.disconnect(note)
            compare(outside, [])
        }

        function test_restartsFromTheFirstPhaseWhenShownAgain() {
            const flame = createTemporaryObject(flameComponent, root)
            tryVerify(() => flame.flickerA > 0, 1000)
            flame.visible = false
            compare(flame.flickerA, 0)
            flame.visible = true
            verify(flame.flickerA < 0.05)
        }
    }

    TestCase {
        name: "PanelCard"
        when: windowShown

        // The content spans the card's inner width, and the card wraps it with its padding.
        function test_stretchesAndPadsItsContent() {
            const card = createTemporaryObject(cardComponent, root)
            compare(card.body.width, 240 - 2 * 18)
            compare(card.body.x, 0)
            compare(card.height, 40 + 2 * 18)
            card.body.implicitHeight = 100
            compare(card.height, 100 + 2 * 18)
        }
    }

    TestCase {
        name: "DarkLook"
        when: windowShown

        // Plain controls and menus come out dark too, not in the light Basic default.
        function test_controlsAreDark() {
            const field = createTemporaryObject(textFieldComponent, root)
            verify(Qt.colorEqual(field.palette.base, "#1f1c1a"), field.palette.base)
            verify(field.palette.text.hslLightness > 0.8)
            const menu = createTemporaryObject(menuComponent, root)
            verify(Qt.colorEqual(menu.palette.window, "#171412"), menu.palette.window)
        }
    }
}
