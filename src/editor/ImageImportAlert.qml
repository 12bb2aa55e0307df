// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Tovra

// The editor's alert for a picture that could not be imported, loaded when the
// first import fails. An item around the alert: a popup loaded on its own would
// find no window to open in.
Item {
    id: root

    required property PictureImport pictureImport
    readonly property alias alert: alert

    TovraAlert {
        id: alert
        objectName: "imageImportAlert"
        title: qsTr("Couldn't import image.")
        message: root.pictureImport.error
        shown: root.pictureImport.hasError
        onDismissed: root.pictureImport.clearError()
    }
}
