// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>

// The keys of a command as the menus show them: the platform's own binding of a
// standard command (New, Quit, Undo, Find…) in the platform's own spelling, so a menu
// never promises a key that the desktop binds otherwise. QML:
// KeyNames.standard(StandardKey.New), or KeyNames.of("Ctrl+E") for an app's own key.
class KeyNames : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The first binding of a QKeySequence::StandardKey; empty where the platform has none.
    [[nodiscard]] Q_INVOKABLE static QString standard(int standardKey);
    // A key written in Qt's portable form ("Ctrl+Shift+D"), spelled as the platform does.
    [[nodiscard]] Q_INVOKABLE static QString of(const QString& portable);
};
