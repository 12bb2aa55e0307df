// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TovraVoice.h"

#include <QCoreApplication>
#include <QHash>
#include <QRandomGenerator>

namespace TovraVoice {

namespace {

// The lines in the user's language, asked for each time so that a change of language
// shows at the next pick.
QStringList translated(std::initializer_list<const char*> lines)
{
    QStringList texts;
    texts.reserve(qsizetype(lines.size()));
    // The context here must match the one in the QT_TRANSLATE_NOOP marks below, or the lookup
    // falls back to the English text.
    for (const char* line : lines)
        texts.append(QCoreApplication::translate("TovraVoice", line));
    return texts;
}

}

// QT_TRANSLATE_NOOP only marks a literal for extraction and leaves it unchanged; translated() does
// the lookup on each call.
QStringList emptyNotes()
{
    return translated({
        QT_TRANSLATE_NOOP(
            "TovraVoice", "Nothing here. That's either zen or procrastination. You know which one."),
        QT_TRANSLATE_NOOP("TovraVoice", "This page is emptier than a gym on January 15th."),
        QT_TRANSLATE_NOOP("TovraVoice", "You opened the app. That's the hard part. Now type something."),
        QT_TRANSLATE_NOOP(
            "TovraVoice", "Blank page. Infinite potential. Or you could just stare at it. Your call."),
        QT_TRANSLATE_NOOP("TovraVoice", "Even my crackhead brain had ideas at 3 AM. You got nothing?"),
        QT_TRANSLATE_NOOP("TovraVoice", "The page is waiting. Don't make it weird."),
        QT_TRANSLATE_NOOP("TovraVoice", "Write something or don't. But you opened the app for a reason."),
    });
}

QStringList errorLines()
{
    return translated({
        QT_TRANSLATE_NOOP("TovraVoice", "Something broke. Not your fault. Probably."),
        QT_TRANSLATE_NOOP(
            "TovraVoice", "That didn't work. Give it a second and try again before we both panic."),
        QT_TRANSLATE_NOOP("TovraVoice", "Nope. Something went wrong. Try again."),
    });
}

// Draws an index at random and draws again while it equals the key's last one. With three lines
// and a last index of 1, a draw of 1 is thrown away and 0 or 2 is taken. The table must not be
// empty.
QString pick(const QStringList& table, const QString& key)
{
    // Holds positions, not texts, so the memory still works after a change of language.
    static QHash<QString, int> lastIndices;
    Q_ASSERT(!table.isEmpty());
    const int n = int(table.size());
    // A new key gets -1, which no draw can equal, so its first draw stands.
    const int last = lastIndices.value(key, -1);
    int index = int(QRandomGenerator::system()->bounded(n));
    // A table of one line has to repeat itself; without the check on n this would loop forever.
    while (n != 1 && index == last)
        index = int(QRandomGenerator::system()->bounded(n));
    lastIndices.insert(key, index);
    return table.at(index);
}

} // namespace TovraVoice
