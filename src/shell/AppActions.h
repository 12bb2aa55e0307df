// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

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
    // Whether "Undo" and "Redo" have something to do, in any document.
    Q_PROPERTY(bool canUndo READ canUndo NOTIFY undoStateChanged)
    Q_PROPERTY(bool canRedo READ canRedo NOTIFY undoStateChanged)
    // What the last export wrote, and where ("Exported “Trip.md” to ~/Documents."),
    // until the notice that shows it is done; empty otherwise.
    Q_PROPERTY(QString exportNotice READ exportNotice NOTIFY exportNoticeChanged)

public:
    explicit AppActions(QObject* parent = nullptr);
    ~AppActions() override;

    // "New Document" (Ctrl+N): a new document in the current space, or the
    // document-limit alert when that space is full.
    Q_INVOKABLE static void newDocument();
    // "About Tovra": raises the about alert.
    Q_INVOKABLE static void showAbout();
    // "Quit" (Ctrl+Q): ends the app; a pending save is written on the way out.
    Q_INVOKABLE static void quit();
    // "Undo" (Ctrl+Z) and "Redo" (Ctrl+Shift+Z, Ctrl+Y): the user's newest change (or
    // the newest one undone), in whichever document it was made.
    Q_INVOKABLE static void undo();
    Q_INVOKABLE static void redo();
    [[nodiscard]] static bool canUndo();
    [[nodiscard]] static bool canRedo();

    // "Export as Markdown…" (Ctrl+E): the file name the save chooser suggests for the
    // open document (its title, made safe, with ".md"), and the folder it opens in
    // (the last one exported to in this run, else the Documents folder).
    Q_INVOKABLE static QString markdownFileName();
    Q_INVOKABLE static QUrl markdownFolder();
    // Writes the open document's Markdown to the chosen file, its pictures beside it in
    // "<name>_files", each file replaced atomically, off the main thread. False when
    // nothing can be written; a failure while writing shows in the error alert, the
    // end of a successful one in exportNotice.
    Q_INVOKABLE static bool exportAsMarkdown(const QUrl& file);
    [[nodiscard]] QString exportNotice() const { return m_exportNotice; }
    Q_INVOKABLE void clearExportNotice();
    // The notice for a Markdown file written at path: its name and its folder, the
    // home folder shown as "~".
    [[nodiscard]] static QString exportNoticeFor(const QString& path);
    // "Copy as Markdown": the open document's Markdown on the clipboard, pictures left
    // out and their alt text kept.
    Q_INVOKABLE static void copyAsMarkdown();

Q_SIGNALS:
    void undoStateChanged();
    // An undo (or redo) changed a document that is not open: a line for the window
    // to show briefly.
    void undoNotice(const QString& text, bool redone);
    void exportNoticeChanged();

private:
    void setExportNotice(const QString& notice);

    QString m_exportNotice;
};
