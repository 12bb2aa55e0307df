// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Tovra

// The app-wide alerts of the main window. Each clears what raised it
// when dismissed; the error alert's title is a fresh voice line every time it
// appears. The two that news from elsewhere raises while the user types (another
// program's copy, a word not saved) leave the keys to the document.
Item {
    readonly property alias limitAlert: limitAlert
    readonly property alias aboutAlert: aboutAlert
    readonly property alias errorAlert: errorAlert
    readonly property alias externalCopyAlert: externalCopyAlert
    readonly property alias unsavedWordAlert: unsavedWordAlert

    TovraAlert {
        id: limitAlert
        shown: AppNotices.showDocLimitNudge
        title: qsTr("Five is the limit.")
        message: qsTr("You've got 5 docs in this space. Archive one first. Constraints breed creativity.")
        buttonText: qsTr("Fine")
        onDismissed: AppNotices.showDocLimitNudge = false
    }
    TovraAlert {
        id: aboutAlert
        shown: AppNotices.showAbout
        title: "Tovra"
        message: qsTr("Built by Tamsel. Fueled by espresso and poor decisions.")
        detail: qsTr("Version %1").arg(Qt.application.version)
        buttonText: qsTr("Close")
        onDismissed: AppNotices.showAbout = false
    }
    TovraAlert {
        id: errorAlert
        // The text stays while the alert fades out after lastError is cleared.
        property string shownMessage: AppNotices.lastError
        shown: AppNotices.hasLastError
        message: shownMessage
        buttonText: qsTr("Got it")
        onAboutToShow: title = TovraVoice.pick("error")
        onDismissed: AppNotices.clearLastError()
    }
    TovraAlert {
        id: externalCopyAlert
        // The text stays while the alert fades out after the list is cleared.
        property string shownMessage: AppNotices.keptExternalCopiesMessage
        shown: AppNotices.keptExternalCopies.length > 0
        title: qsTr("Someone else wrote to your file.")
        message: shownMessage
        buttonText: qsTr("Got it")
        // It comes while the user types: the keys go on into the document.
        takesKeys: false
        onDismissed: AppNotices.clearKeptExternalCopies()
    }
    TovraAlert {
        id: unsavedWordAlert
        property string shownMessage: AppNotices.unsavedWordMessage
        shown: AppNotices.unsavedWordMessage !== ""
        title: qsTr("That word won't stick.")
        message: shownMessage
        buttonText: qsTr("Got it")
        takesKeys: false
        onDismissed: AppNotices.clearUnsavedWord()
    }
    Connections {
        target: AppNotices
        function onUnsavedWordMessageChanged() {
            if (AppNotices.unsavedWordMessage !== "")
                unsavedWordAlert.shownMessage = AppNotices.unsavedWordMessage
        }
    }
    Connections {
        target: AppNotices
        function onKeptExternalCopiesChanged() {
            if (AppNotices.keptExternalCopies.length > 0)
                externalCopyAlert.shownMessage = AppNotices.keptExternalCopiesMessage
        }
    }
    Connections {
        target: AppNotices
        function onLastErrorChanged() {
            if (AppNotices.hasLastError)
                errorAlert.shownMessage = AppNotices.lastError
        }
    }
}
