pragma Singleton
// Space, Return and Enter press the control it is attached to, the keyboard's
// equivalent of a click:
//     Keys.onPressed: (event) => KeyPress.handle(event, button.clicked)
import QtQuick

QtObject {
    function isPress(event) {
        return event.modifiers === Qt.NoModifier || event.modifiers === Qt.KeypadModifier
            ? event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter
            : false
    }
    function handle(event, action) {
        if (!isPress(event))
            return
        event.accepted = true
        action()
    }
}
