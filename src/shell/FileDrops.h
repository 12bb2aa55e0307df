// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QObject>
#include <QQmlEngine>
#include <QStringList>
#include <QUrl>

class EditorController;

// Files dropped anywhere on the main window: pictures dropped on the document go
// into it where they were dropped (the editor's PictureDrop), Markdown files are
// handed on to be imported as documents, and whatever cannot come in is named in
// an alert, with nothing stored. Elsewhere on the window (top bar, tasks panel,
// bottom bar, the empty state) only a drag holding Markdown is taken.
class FileDrops : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // What the alert tells of the files refused; empty while there is nothing to tell.
    Q_PROPERTY(QString refusal READ refusal NOTIFY refusalChanged)
    Q_PROPERTY(bool hasRefusal READ hasRefusal NOTIFY refusalChanged)

public:
    using QObject::QObject;

    [[nodiscard]] QString refusal() const { return m_refusal; }
    [[nodiscard]] bool hasRefusal() const { return !m_refusal.isEmpty(); }

    // Released over the window; editor is the document's editor when the drop was
    // over the document, else null.
    void drop(const QList<QUrl>& urls, EditorController* editor);
    // The same for the DropArea's drop event. Its files are read again from the
    // program the drag came from, which may answer with none (seen under X11 from
    // the third drop of a session on): the files the drag carried when it entered
    // are taken then.
    Q_INVOKABLE void drop(QObject* dropEvent, EditorController* editor);
    // A drag came over a part of the window other than the document: whether it is
    // taken there (DroppedFiles::takenOutsideDocument).
    Q_INVOKABLE bool enter(QObject* dragEvent);
    Q_INVOKABLE void clearRefusal();

Q_SIGNALS:
    void refusalChanged();
    // Markdown files dropped, in order, to be imported as new documents.
    void markdownFilesDropped(const QStringList& paths);

private:
    QString m_refusal;
    QList<QUrl> m_enteredUrls;
};
