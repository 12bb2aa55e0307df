// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "AppState.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>

// The capture field of the focus panel: the note being typed, whether it can be
// submitted, and the spark made by the last capture (highlighted in the list).
class SparkCapture : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(AppState* appState READ appState WRITE setAppState NOTIFY appStateChanged)
    Q_PROPERTY(QString quickNote READ quickNote WRITE setQuickNote NOTIFY quickNoteChanged)
    // The submit button is enabled: the note is not empty once spaces and tabs are trimmed.
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY canSubmitChanged)
    Q_PROPERTY(QString lastCapturedID READ lastCapturedID NOTIFY lastCapturedIDChanged)

public:
    using QObject::QObject;

    [[nodiscard]] AppState* appState() const { return m_appState; }
    void setAppState(AppState* appState);
    [[nodiscard]] QString quickNote() const { return m_quickNote; }
    void setQuickNote(const QString& note);
    [[nodiscard]] bool canSubmit() const { return m_canSubmit; }
    [[nodiscard]] QString lastCapturedID() const { return m_lastCapturedID; }

    // Stores the trimmed note as a spark and clears the field. A blank note, or a
    // capture that makes nothing, leaves everything as it was; returns whether a
    // spark was made.
    Q_INVOKABLE bool submit();

Q_SIGNALS:
    void appStateChanged();
    void quickNoteChanged();
    void canSubmitChanged();
    void lastCapturedIDChanged();

private:
    QPointer<AppState> m_appState;
    QString m_quickNote;
    bool m_canSubmit = false;
    QString m_lastCapturedID;
};
