import QtQuick
import Tovra

// The chip that shows and hides the tasks panel beside the editor; the panel
// animates its own slide with TovraAnimation.smooth.
IconChipButton {
    icon: AppState.showTasksPanel ? "chevron.right" : "sidebar.right"
    tip: AppState.showTasksPanel ? "Hide" : "Tasks"
    action: () => { AppState.showTasksPanel = !AppState.showTasksPanel }
}
