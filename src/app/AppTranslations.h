// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLocale>
#include <QString>

// The texts in the user's language: Tovra's own catalogue (built into the binary) and
// Qt's, so that Qt's own dialogs follow. English is the source; its catalogue only
// holds the plural forms, and it is also what a language without a catalogue gets.
namespace AppTranslations {
// Installs the catalogues for the first of the locale's languages that Tovra speaks,
// in place of any installed before, and says which it is ("de", or "en").
QString install(const QLocale& locale = QLocale::system());
}
