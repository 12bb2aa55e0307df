// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SparkCapture.h"

#include "AppState.h"
#include "IdText.h"
#include "TextTrim.h"

// Holds the note being typed and hands it to AppState on submit(); setQuickNote() is where
// canSubmit is worked out again, so both typing and clearing keep it current.
void SparkCapture::setAppState(AppState* appState)
{
    if (m_appState == appState)
        return;
    m_appState = appState;
    Q_EMIT appStateChanged();
}

void SparkCapture::setQuickNote(const QString& note)
{
    if (m_quickNote == note)
        return;
    m_quickNote = note;
    Q_EMIT quickNoteChanged();
    const bool canSubmit = !trimmedSpacesTabs(m_quickNote).isEmpty();
    if (canSubmit != m_canSubmit) {
        m_canSubmit = canSubmit;
        Q_EMIT canSubmitChanged();
    }
}

bool SparkCapture::submit()
{
    if (!m_appState)
        return false;
    const QString note = trimmedWhitespace(m_quickNote);
    if (note.isEmpty())
        return false;
    const std::optional<TovraDocument> spark = m_appState->captureSpark(note);
    if (!spark)
        return false;
    const QString id = idText(spark->id);
    if (id != m_lastCapturedID) {
        m_lastCapturedID = id;
        Q_EMIT lastCapturedIDChanged();
    }
    // Cleared only after a successful capture, so a failed one keeps the typed text. Going through
    // the setter also turns canSubmit off.
    setQuickNote(QString());
    return true;
}
