pragma Singleton
import QtQuick
import QtQuick.Window

// Window commands shared by the window controls and the draggable background.
QtObject {
    // How many modal alerts are open over the main window.
    property int openAlerts: 0

    function toggleMaximized(window) {
        if (!window)
            return
        if (window.visibility === Window.Maximized || window.visibility === Window.FullScreen)
            window.showNormal()
        else
            window.showMaximized()
    }
}
