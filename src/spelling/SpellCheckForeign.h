// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "SpellChecker.h"

#include <QQmlEngine>

// The app's spelling checker as the QML singleton SpellCheck: the switch, the
// suggestions and the two ways to accept a word.
struct SpellCheckForeign {
    Q_GADGET
    QML_FOREIGN(SpellChecker)
    QML_NAMED_ELEMENT(SpellCheck)
    QML_SINGLETON
public:
    static SpellChecker* create(QQmlEngine*, QJSEngine*);
};
