// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SpellCheckForeign.h"

#include <QJSEngine>

SpellChecker* SpellCheckForeign::create(QQmlEngine*, QJSEngine*)
{
    SpellChecker* checker = SpellChecker::shared();
    // The engine must never delete the app's checker.
    QJSEngine::setObjectOwnership(checker, QJSEngine::CppOwnership);
    return checker;
}
