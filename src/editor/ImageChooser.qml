// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Tovra

// The picture file chooser: the desktop's own, through the portal where one
// runs, else the platform's file dialog (see DesktopFileChooser). Loaded only
// when it is first needed.
Item {
    id: chooser

    required property PictureImport pictureImport
    readonly property alias isOpen: files.isOpen

    function open() {
        files.open(chooser.Window.window)
    }

    DesktopFileChooser {
        id: files
        title: qsTr("Choose an Image")
        nameFilters: chooser.pictureImport.nameFilters
        currentFolder: chooser.pictureImport.startFolder
        onAccepted: (file) => chooser.pictureImport.fileChosen(file)
        onRejected: chooser.pictureImport.choiceCancelled()
    }
}
