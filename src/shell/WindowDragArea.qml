import QtQuick
import QtQuick.Window

// An empty background that moves the window when dragged and toggles maximise
// on a double click. Put it behind content; anything in front keeps its input.
Item {
    id: area

    DragHandler {
        target: null
        onActiveChanged: if (active && area.Window.window) area.Window.window.startSystemMove()
    }
    TapHandler {
        onDoubleTapped: WindowState.toggleMaximized(area.Window.window)
    }
}
