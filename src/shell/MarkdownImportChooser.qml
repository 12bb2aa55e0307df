// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Tovra

// The open chooser of "Import Markdown…": one or more Markdown files, through the
// portal where one runs, else the platform's file dialog (see DesktopFileChooser).
// Loaded only when it is first needed.
Item {
    id: chooser

    readonly property alias isOpen: files.isOpen

    function open() {
        files.currentFolder = MarkdownImporter.startFolder
        files.open(chooser.Window.window)
    }

    DesktopFileChooser {
        id: files
        mode: DesktopFileChooser.OpenFiles
        title: qsTr("Import Markdown")
        acceptLabel: qsTr("Import")
        nameFilters: MarkdownImporter.nameFilters
        onAcceptedFiles: (chosen) => MarkdownImporter.importUrls(chosen)
    }
}
