#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QUrl>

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

    // "Export as Markdown…" (Ctrl+E): the file name the save chooser suggests for the
    // open document (its title, made safe, with ".md"), and the folder it opens in
    // (the last one exported to in this run, else the Documents folder).
    Q_INVOKABLE static QString markdownFileName();
    Q_INVOKABLE static QUrl markdownFolder();
    // Writes the open document's Markdown to the chosen file, its pictures beside it in
    // "<name>_files", each file replaced atomically, off the main thread. False when
    // nothing can be written; a failure while writing shows in the error alert.
    Q_INVOKABLE static bool exportAsMarkdown(const QUrl& file);
    // "Copy as Markdown": the open document's Markdown on the clipboard, pictures left
    // out and their alt text kept.
    Q_INVOKABLE static void copyAsMarkdown();
};
