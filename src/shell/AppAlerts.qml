import QtQuick
import Tovra

// The three app-wide alerts of the main window. Each clears what raised it
// when dismissed; the error alert's title is a fresh voice line every time it
// appears.
Item {
    readonly property alias limitAlert: limitAlert
    readonly property alias aboutAlert: aboutAlert
    readonly property alias errorAlert: errorAlert

    TovraAlert {
        id: limitAlert
        shown: AppState.showDocLimitNudge
        title: "Five is the limit."
        message: "You've got 5 docs in this space. Archive one first. Constraints breed creativity."
        buttonText: "Fine"
        onDismissed: AppState.showDocLimitNudge = false
    }
    TovraAlert {
        id: aboutAlert
        shown: AppState.showAbout
        title: "Tovra"
        message: "Built by Tamsel. Fueled by espresso and poor decisions."
        buttonText: "Close"
        onDismissed: AppState.showAbout = false
    }
    TovraAlert {
        id: errorAlert
        // The text stays while the alert fades out after lastError is cleared.
        property string shownMessage: AppState.lastError
        shown: AppState.hasLastError
        message: shownMessage
        buttonText: "Got it"
        onAboutToShow: title = TovraVoice.pick("error")
        onDismissed: AppState.clearLastError()
    }
    Connections {
        target: AppState
        function onLastErrorChanged() {
            if (AppState.hasLastError)
                errorAlert.shownMessage = AppState.lastError
        }
    }
}
