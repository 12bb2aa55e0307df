// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Tovra

// The save chooser of "Export as Markdown…": the desktop's own, through the portal
// where one runs, else the platform's file dialog, as for pictures (see
// DesktopFileChooser). Loaded only when it is first needed.
Item {
    id: chooser

    readonly property alias isOpen: files.isOpen

    // Opens in the last export's folder with the open document's title as the name.
    function openForOpenDocument() {
        files.currentFolder = AppActions.markdownFolder()
        files.currentName = AppActions.markdownFileName()
        files.open(chooser.Window.window)
    }

    DesktopFileChooser {
        id: files
        mode: DesktopFileChooser.SaveFile
        title: qsTr("Export as Markdown")
        acceptLabel: qsTr("Export")
        nameFilters: [qsTr("Markdown (*.md)"), qsTr("All files (*)")]
        defaultSuffix: "md"
        onAccepted: (file) => AppActions.exportAsMarkdown(file)
    }
}
