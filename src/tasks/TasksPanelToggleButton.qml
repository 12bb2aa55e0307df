// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Tovra

// The chip that shows and hides the tasks panel beside the editor; the panel
// animates its own slide with TovraAnimation.smooth.
IconChipButton {
    icon: TasksPanelShown.showTasksPanel ? "chevron.right" : "sidebar.right"
    tip: TasksPanelShown.showTasksPanel ? qsTr("Hide") : qsTr("Tasks")
    action: () => { TasksPanelShown.showTasksPanel = !TasksPanelShown.showTasksPanel }
}
