// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>

// TovraVoice for the views: TovraVoice.pick("emptyNotes") or TovraVoice.pick("error")
// picks a line of the table with that name, never the previous line for that key.
class VoiceLines : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(TovraVoice)
    QML_SINGLETON

public:
    using QObject::QObject;

    // A line of the named table; an unknown name gives an empty string.
    [[nodiscard]] Q_INVOKABLE static QString pick(const QString& table);
};
