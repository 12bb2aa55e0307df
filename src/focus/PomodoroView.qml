// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Tovra

// The focus panel: the timer's ring, time, phase and controls; a field that
// captures a spark; and the four newest sparks. The timer and the sparks belong
// to the shared PomodoroTimer and AppState; what is typed here and the last
// capture's highlight belong to the tray item's capture, which every host of the
// panel (its own window, the popup inside the main window) shows.
Item {
    id: view

    readonly property SparkCapture capture: TrayItem.capture
    readonly property alias sparks: sparks
    readonly property bool captureFocused: field.activeFocus

    implicitWidth: 300
    implicitHeight: sections.implicitHeight

    // Called each time the panel is shown: the field takes the keys shortly after.
    function panelShown() {
        requestFieldFocus(150)
    }

    function showCapturedNote() {
        if (field.text !== capture.quickNote)
            field.text = capture.quickNote
    }
    Component.onCompleted: showCapturedNote()

    function submit() {
        if (!view.capture.submit())
            return
        requestFieldFocus(50)
    }

    // The delayed request gives way to the user: if the focus has moved since it
    // was made (Tab pressed at once, on a slow machine), it does nothing.
    property Item focusWhenRequested: null
    // The delayed request has not fired yet.
    readonly property bool fieldFocusPending: focusTimer.running
    function requestFieldFocus(delay) {
        focusWhenRequested = Window.activeFocusItem
        focusTimer.interval = delay
        focusTimer.restart()
    }

    SparksModel {
        id: sparks
        appState: AppState
        lastCapturedID: view.capture.lastCapturedID
    }

    Timer {
        id: focusTimer
        onTriggered: {
            if (view.Window.activeFocusItem === view.focusWhenRequested || !view.Window.activeFocusItem)
                field.forceActiveFocus()
        }
    }

    // Background: deep, warmed by a faint amber rising from the bottom edge.
    Rectangle {
        anchors.fill: parent
        color: FirePalette.deepBackground
    }
    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0.5; color: FirePalette.withOpacity(FirePalette.amber, 0) }
            GradientStop { position: 1.0; color: FirePalette.withOpacity(FirePalette.amber, 0.06) }
        }
    }

    component SectionLabel: Text {
        font.pixelSize: 9
        font.bold: true
        font.letterSpacing: 1.4
        color: FirePalette.white(0.45)
    }

    ColumnLayout {
        id: sections
        width: parent.width
        spacing: 0

        // Timer.
        ColumnLayout {
            spacing: 12
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 22
            Layout.bottomMargin: 18

            FocusRing {
                objectName: "focusRing"
                progress: PomodoroTimer.progress
                Layout.alignment: Qt.AlignHCenter
            }

            RollingTime {
                objectName: "focusTime"
                // Read on demand, in words; its digits roll by every second.
                Accessible.role: Accessible.StaticText
                Accessible.name: SpokenTimeLeft.of(PomodoroTimer.timeRemaining)
                text: PomodoroTimer.displayTime
                font.family: "monospace"
                font.pixelSize: 38
                font.weight: Font.Light
                font.letterSpacing: -0.5
                color: FirePalette.white(0.92)
                Layout.alignment: Qt.AlignHCenter
            }

            Row {
                objectName: "phaseRow"
                spacing: 8
                Layout.alignment: Qt.AlignHCenter

                Text {
                    objectName: "phaseLabel"
                    text: PomodoroTimer.isFocusPhase ? qsTr("FOCUS") : qsTr("BREAK")
                    font.pixelSize: 9
                    font.bold: true
                    font.letterSpacing: 2
                    color: FirePalette.withOpacity(FirePalette.amber, 0.7)
                    anchors.verticalCenter: parent.verticalCenter
                }
                Rectangle {
                    visible: PomodoroTimer.sessionCount >= 1
                    width: 2
                    height: 2
                    radius: 1
                    color: FirePalette.white(0.15)
                    anchors.verticalCenter: parent.verticalCenter
                }
                Row {
                    visible: PomodoroTimer.sessionCount >= 1
                    spacing: 4
                    anchors.verticalCenter: parent.verticalCenter

                    Repeater {
                        objectName: "sessionDots"
                        model: Math.min(PomodoroTimer.sessionCount, 4)
                        Rectangle {
                            width: 4
                            height: 4
                            radius: 2
                            color: FirePalette.withOpacity(FirePalette.amber, 0.55)
                            anchors.verticalCenter: parent.verticalCenter
                        }
                    }
                    Text {
                        objectName: "extraSessions"
                        visible: PomodoroTimer.sessionCount >= 5
                        text: "+" + (PomodoroTimer.sessionCount - 4)
                        font.pixelSize: 9
                        font.weight: Font.Medium
                        color: FirePalette.white(0.4)
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }
            }

            Row {
                spacing: 10
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 4

                FocusControlButton {
                    objectName: "playPauseButton"
                    iconName: PomodoroTimer.isRunning ? "pause.fill" : "play.fill"
                    Accessible.name: PomodoroTimer.isRunning ? qsTr("Pause") : qsTr("Start")
                    onClicked: PomodoroTimer.isRunning ? PomodoroTimer.pause() : PomodoroTimer.start()
                }
                FocusControlButton {
                    objectName: "resetButton"
                    iconName: "arrow.counterclockwise"
                    Accessible.name: qsTr("Reset")
                    onClicked: PomodoroTimer.reset()
                }
            }
        }

        FocusPanelDivider { Layout.fillWidth: true }

        // Capture.
        ColumnLayout {
            spacing: 8
            Layout.leftMargin: 18
            Layout.rightMargin: 18
            Layout.topMargin: 14
            Layout.bottomMargin: 14

            Row {
                spacing: 6
                Icon {
                    name: "sparkles"
                    size: 9
                    color: FirePalette.withOpacity(FirePalette.amber, 0.7)
                    anchors.verticalCenter: parent.verticalCenter
                }
                SectionLabel {
                    text: qsTr("CAPTURE A SPARK")
                    anchors.verticalCenter: parent.verticalCenter
                }
            }

            Rectangle {
                objectName: "captureBox"
                Layout.fillWidth: true
                implicitHeight: 42
                radius: 10
                color: FirePalette.white(view.captureFocused ? 0.05 : 0.025)
                border.width: 0.5
                border.color: view.captureFocused ? FirePalette.withOpacity(FirePalette.amber, 0.35)
                                                  : FirePalette.white(0.06)
                antialiasing: true

                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 12
                    anchors.rightMargin: 12
                    anchors.topMargin: 10
                    anchors.bottomMargin: 10
                    spacing: 8

                    TextField {
                        id: field
                        objectName: "captureField"
                        // The field is the panel's focus item from the start, so keys
                        // typed the moment a new panel appears are not lost; the timed
                        // request above brings the focus back on each opening.
                        focus: true
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignVCenter
                        padding: 0
                        background: null
                        placeholderText: qsTr("What's the thought?")
                        placeholderTextColor: FirePalette.white(0.3)
                        font.pixelSize: 13
                        color: FirePalette.white(0.92)
                        selectionColor: FirePalette.withOpacity(FirePalette.amber, 0.45)
                        selectedTextColor: "white"
                        verticalAlignment: TextInput.AlignVCenter
                        onTextEdited: view.capture.quickNote = text
                        onAccepted: view.submit()
                    }
                    SparkSubmitButton {
                        objectName: "submitButton"
                        enabled: view.capture.canSubmit
                        Layout.alignment: Qt.AlignVCenter
                        onClicked: view.submit()
                    }
                }
            }
        }

        // The field shows what the capture holds, but is only written when the
        // two differ (after a capture clears it, or when the other host's field
        // was typed into), never while the user types here.
        Connections {
            target: view.capture
            function onQuickNoteChanged() { view.showCapturedNote() }
        }

        FocusPanelDivider { Layout.fillWidth: true }

        // Recent sparks.
        ColumnLayout {
            spacing: 8
            Layout.leftMargin: 18
            Layout.rightMargin: 18
            Layout.topMargin: 14
            Layout.bottomMargin: 18

            RowLayout {
                spacing: 6
                SectionLabel { text: qsTr("RECENT") }
                Item { Layout.fillWidth: true }
                Text {
                    objectName: "sparkTotal"
                    visible: sparks.totalCount > 0
                    text: sparks.totalCount
                    font.pixelSize: 9
                    font.weight: Font.DemiBold
                    color: FirePalette.white(0.3)
                }
            }

            Text {
                objectName: "sparksHint"
                visible: sparks.count === 0
                text: qsTr("Sparks you capture appear here.")
                font.pixelSize: 11
                color: FirePalette.white(0.3)
                horizontalAlignment: Text.AlignHCenter
                Layout.fillWidth: true
                Layout.topMargin: 10
                Layout.bottomMargin: 10
            }

            Column {
                objectName: "sparkCards"
                visible: sparks.count > 0
                spacing: 6
                Layout.fillWidth: true

                Repeater {
                    model: sparks
                    SparkCard {
                        width: parent.width
                        onCopyRequested: (documentId) => sparks.copyText(documentId)
                        onDeleteRequested: (documentId) => sparks.deleteSpark(documentId)
                    }
                }
            }
        }
    }
}
