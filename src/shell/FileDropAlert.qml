// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Tovra

// The alert for files dropped on the window that cannot come in, loaded when the
// first such drop happens. An item around the alert: a popup loaded on its own
// would find no window to open in.
Item {
    id: root

    required property FileDrops fileDrops
    readonly property alias alert: alert

    TovraAlert {
        id: alert
        objectName: "fileDropAlert"
        // The text stays while the alert fades out after the refusal is cleared.
        property string shownMessage: root.fileDrops.refusal
        title: qsTr("That can't come in.")
        message: shownMessage
        buttonText: qsTr("Got it")
        shown: root.fileDrops.hasRefusal
        onDismissed: root.fileDrops.clearRefusal()
    }
    Connections {
        target: root.fileDrops
        function onRefusalChanged() {
            if (root.fileDrops.hasRefusal)
                alert.shownMessage = root.fileDrops.refusal
        }
    }
}
