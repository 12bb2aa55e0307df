# SPDX-FileCopyrightText: 2026 The Tovra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The spelling marks of the text views and the checker's QML face (paths relative to src/).
list(APPEND TOVRA_UI_SOURCES
    spelling/SpellCheckForeign.cpp spelling/SpellCheckForeign.h
    spelling/SpellingMarks.cpp spelling/SpellingMarks.h
    spelling/SpellingUnderlines.cpp spelling/SpellingUnderlines.h
)
