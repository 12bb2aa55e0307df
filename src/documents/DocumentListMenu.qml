// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import Tovra

// A row's context menu: pin, archive and delete its document.
TovraMenu {
    id: menu

    property bool pinned: false
    property bool archived: false

    signal pinTriggered()
    signal archiveTriggered()
    signal deleteTriggered()

    implicitWidth: 230
    TovraMenuItem {
        objectName: "pinEntry"
        text: menu.pinned ? qsTr("Unpin") : qsTr("Pin")
        iconName: "pin"
        // An archived document is listed with the archived ones, pinned or not.
        enabled: !menu.archived
        onTriggered: menu.pinTriggered()
    }
    TovraMenuItem {
        objectName: "archiveEntry"
        text: menu.archived ? qsTr("Unarchive") : qsTr("Archive")
        iconName: menu.archived ? "tray.and.arrow.up" : "archivebox"
        onTriggered: menu.archiveTriggered()
    }
    MenuSeparator {
        contentItem: Rectangle { implicitHeight: 1; color: FirePalette.white(0.08) }
    }
    TovraMenuItem {
        objectName: "deleteEntry"
        text: qsTr("Delete Document…")
        iconName: "trash"
        shortcutText: KeyNames.standard(StandardKey.Delete)
        destructive: true
        onTriggered: menu.deleteTriggered()
    }
}
