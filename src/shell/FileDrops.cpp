// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FileDrops.h"

#include "DroppedFiles.h"
#include "EditorController.h"
#include "ShellLogging.h"

// Splits a drop into pictures, Markdown paths and a refusal text, then sends each its own way: to
// the editor's picture drop, out by signal, and into the property the alert reads.
void FileDrops::drop(const QList<QUrl>& urls, EditorController* editor)
{
    const DroppedFiles::Sorted sorted = DroppedFiles::sort(urls, editor != nullptr);
    if (editor)
        editor->pictureDrop()->insert(sorted.pictures);
    if (!sorted.markdown.isEmpty()) {
        qCInfo(lcShell, "Markdown dropped: %s", qPrintable(sorted.markdown.join(QStringLiteral(", "))));
        Q_EMIT markdownFilesDropped(sorted.markdown);
    }
    // While a refusal stands, an equal one emits nothing until clearRefusal() empties it; a drop
    // with no refusal leaves the earlier text.
    if (!sorted.refusal.isEmpty() && sorted.refusal != m_refusal) {
        m_refusal = sorted.refusal;
        Q_EMIT refusalChanged();
    }
}

void FileDrops::drop(QObject* dropEvent, EditorController* editor)
{
    QList<QUrl> urls = DroppedFiles::urlsOf(dropEvent);
    // m_enteredUrls is filled by enter() alone, so over the document the editor's own list is
    // asked.
    if (urls.isEmpty())
        urls = editor ? editor->pictureDrop()->enteredUrls() : m_enteredUrls;
    drop(urls, editor);
}

bool FileDrops::enter(QObject* dragEvent)
{
    m_enteredUrls = DroppedFiles::urlsOf(dragEvent);
    return DroppedFiles::takenOutsideDocument(m_enteredUrls);
}

void FileDrops::clearRefusal()
{
    if (m_refusal.isEmpty())
        return;
    m_refusal.clear();
    Q_EMIT refusalChanged();
}
