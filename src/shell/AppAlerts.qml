import QtQuick
import Tovra

// The app-wide alerts of the main window. Each clears what raised it
// when dismissed; the error alert's title is a fresh voice line every time it
// appears.
Item {
    readonly property alias limitAlert: limitAlert
    readonly property alias aboutAlert: aboutAlert
    readonly property alias errorAlert: errorAlert
    readonly property alias externalCopyAlert: externalCopyAlert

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
    TovraAlert {
        id: externalCopyAlert
        // The text stays while the alert fades out after the list is cleared.
        property string shownMessage: AppState.keptExternalCopiesMessage
        shown: AppState.keptExternalCopies.length > 0
        title: "Someone else wrote to your file."
        message: shownMessage
        buttonText: "Got it"
        onDismissed: AppState.clearKeptExternalCopies()
    }
    Connections {
        target: AppState
        function onKeptExternalCopiesChanged() {
            if (AppState.keptExternalCopies.length > 0)
                externalCopyAlert.shownMessage = AppState.keptExternalCopiesMessage
        }
    }
    Connections {
        target: AppState
        function onLastErrorChanged() {
            if (AppState.hasLastError)
                errorAlert.shownMessage = AppState.lastError
        }
    }
}
