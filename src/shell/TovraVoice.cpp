/*
 * Keeps the app's fixed one-line messages and picks one of them at random. Each table is a static
 * list built on its first call and handed out by reference, so a caller can keep that reference.
 * The picking code knows nothing of the tables: it remembers the last index under the caller's key
 * alone, so two tables sharing a key would also share that memory.
 */
#include "TovraVoice.h"

#include <QHash>
#include <QRandomGenerator>

namespace TovraVoice {

const QStringList& emptyNotes()
{
    static const QStringList lines {
        QStringLiteral("Nothing here. That's either zen or procrastination. You know which one."),
        QStringLiteral("This page is emptier than a gym on January 15th."),
        QStringLiteral("You opened the app. That's the hard part. Now type something."),
        QStringLiteral("Blank page. Infinite potential. Or you could just stare at it. Your call."),
        QStringLiteral("Even my crackhead brain had ideas at 3 AM. You got nothing?"),
        QStringLiteral("The page is waiting. Don't make it weird."),
        QStringLiteral("Write something or don't. But you opened the app for a reason."),
    };
    return lines;
}

const QStringList& errorLines()
{
    static const QStringList lines {
        QStringLiteral("Something broke. Not your fault. Probably."),
        QStringLiteral("That didn't work. Give it a second and try again before we both panic."),
        QStringLiteral("Nope. Something went wrong. Try again."),
    };
    return lines;
}

QString pick(const QStringList& table, const QString& key)
{
    // One unlocked map serves every caller, so calls must not overlap on different threads.
    static QHash<QString, int> lastIndices;
    Q_ASSERT(!table.isEmpty());
    const int n = int(table.size());
    // -1 equals no index, so the first pick for a key accepts whatever is drawn.
    const int last = lastIndices.value(key, -1);
    int index = int(QRandomGenerator::system()->bounded(n));
    // Draws again until the index differs from the last one: with 3 lines and last = 2, a 2 is
    // thrown away and 0 or 1 is kept. A table of one line must skip this, as its only index would
    // repeat forever.
    while (n != 1 && index == last)
        index = int(QRandomGenerator::system()->bounded(n));
    lastIndices.insert(key, index);
    return table.at(index);
}

} // namespace TovraVoice
