import QtQuick
import Tovra

// Seven chips, each appending one kind of block to the end of the document.
Row {
    id: blockBar

    required property EditorController controller

    spacing: 6

    Repeater {
        model: [
            { icon: "textformat.size.larger", tip: "Heading", type: "textLarge" },
            { icon: "text.alignleft", tip: "Body", type: "textSmall" },
            { icon: "text.quote", tip: "Quote", type: "quote" },
            { icon: "chevron.left.forwardslash.chevron.right", tip: "Code", type: "code" },
            { icon: "minus", tip: "Divider", type: "divider" },
            { icon: "photo", tip: "Image", type: "image" },
            { icon: "checklist", tip: "Checklist", type: "sticky" },
        ]
        IconChipButton {
            required property var modelData
            objectName: "blockBar_" + modelData.type
            icon: modelData.icon
            tip: modelData.tip
            action: () => blockBar.controller.addBlock(modelData.type)
            anchors.verticalCenter: parent.verticalCenter
        }
    }
}
