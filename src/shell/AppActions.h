#pragma once

#include <QObject>
#include <QQmlEngine>

// The app-wide commands offered by the window's menu button, its shortcuts and
// the tray item's menu. They act on the shared AppState (see Services).
class AppActions : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Whether "Undo" and "Redo" have something to do in the open document.
    Q_PROPERTY(bool canUndo READ canUndo NOTIFY undoStateChanged)
    Q_PROPERTY(bool canRedo READ canRedo NOTIFY undoStateChanged)

public:
    explicit AppActions(QObject* parent = nullptr);

    // "New Document" (Ctrl+N): a new document in the current space, or the
    // document-limit alert when that space is full.
    Q_INVOKABLE static void newDocument();
    // "About Tovra": raises the about alert.
    Q_INVOKABLE static void showAbout();
    // "Quit" (Ctrl+Q): ends the app; a pending save is written on the way out.
    Q_INVOKABLE static void quit();
    // "Undo" (Ctrl+Z) and "Redo" (Ctrl+Shift+Z, Ctrl+Y) in the open document.
    Q_INVOKABLE static void undo();
    Q_INVOKABLE static void redo();
    [[nodiscard]] static bool canUndo();
    [[nodiscard]] static bool canRedo();

Q_SIGNALS:
    void undoStateChanged();
};
