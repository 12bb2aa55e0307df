#pragma once

#include <QObject>
#include <QQmlEngine>

// The app-wide commands offered by the window's menu button, its shortcuts and
// the tray item's menu. They act on the shared AppState (see Services).
class AppActions : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // "New Document" (Ctrl+N): a new document in the current space, or the
    // document-limit alert when that space is full.
    Q_INVOKABLE static void newDocument();
    // "About Tovra": raises the about alert.
    Q_INVOKABLE static void showAbout();
    // "Quit" (Ctrl+Q): ends the app; a pending save is written on the way out.
    Q_INVOKABLE static void quit();
};
