import QtQuick

// The editor of one document; built afresh for every document id.
Item {
    id: editor
    required property string documentID
}
