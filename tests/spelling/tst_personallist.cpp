// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PersonalWordList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// Exercises PersonalWordList on real files in temporary folders: words go in through one object
// and are then read back through a second one, or compared with the raw bytes on disk. The result
// of add() tells the outcomes apart: nullopt when the list on disk holds the word, a value when
// the word counts for the session only. The two helpers move plain bytes, so no text conversion
// can hide what was written.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed check in here marks the test as failed but returns only from this helper; the caller
// carries on.
void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

class PersonalListTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void addedWordsArePersistedAndReadBack()
    {
        QTemporaryDir dir;
        // The Tovra folder does not exist yet, so load() must take a missing file as an empty list
        // and the first add() must create the folder.
        const QString path = dir.filePath(QStringLiteral("Tovra/personal-dictionary.txt"));
        PersonalWordList list(path);
        list.load();
        QVERIFY(list.words().isEmpty());

        QCOMPARE(list.add(QStringLiteral("Tovra")), std::nullopt);
        QCOMPARE(list.add(u"  na\u00efvet\u00e9 "_qs), std::nullopt);
        QCOMPARE(list.add(QStringLiteral("Tovra")), std::nullopt); // once only
        QVERIFY(list.contains(QStringLiteral("Tovra")));
        // One word per line in the order added, as UTF-8, with the outer spaces trimmed and no
        // second line for the repeated word.
        QCOMPARE(readAll(path), u"Tovra\nna\u00efvet\u00e9\n"_qs.toUtf8());

        PersonalWordList again(path);
        again.load();
        QCOMPARE(again.words(), (QStringList {QStringLiteral("Tovra"), u"na\u00efvet\u00e9"_qs}));
    }

    void damagedFileKeepsWhatCanBeRead_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("words");
        QTest::newRow("invalid UTF-8 line")
            << QByteArray("alpha\n\xff\xfe\x80\nbeta\n") << QStringList {"alpha", "beta"};
        // The length is given because the literal holds a NUL, where a constructor without it
        // would stop: 7 + 2 + 7 + 4 + 4 = 24 bytes.
        QTest::newRow("NUL bytes, CRLF, blanks, no final newline")
            << QByteArray("alpha\r\n\r\nga\0mma\n   \nbeta", 24) << QStringList {"alpha", "beta"};
        QTest::newRow("truncated multi-byte sequence at the end")
            << QByteArray("alpha\nbeta\n\xc3") << QStringList {"alpha", "beta"};
        QTest::newRow("duplicates") << QByteArray("alpha\nalpha\n") << QStringList {"alpha"};
    }
    void damagedFileKeepsWhatCanBeRead()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, words);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("words.txt"));
        writeAll(path, bytes);
        PersonalWordList list(path);
        list.load();
        QCOMPARE(list.words(), words);

        // An addition keeps the lines it could not read, byte for byte.
        QCOMPARE(list.add(QStringLiteral("delta")), std::nullopt);
        PersonalWordList again(path);
        again.load();
        QCOMPARE(again.words(), words + QStringList {"delta"});
        const QByteArray written = readAll(path);
        for (const QByteArray& line : bytes.split('\n')) {
            // Only a line's content has to survive, so a carriage return is cut before the search
            // and blank lines are skipped. The line with the NUL is still looked for, though it
            // never became a word.
            const QByteArray kept = line.endsWith('\r') ? line.chopped(1) : line;
            if (!kept.trimmed().isEmpty())
                QVERIFY2(written.contains(kept), kept.toHex().constData());
        }
    }

    // What stands in the list's place cannot be read as a list: it is neither read
    // (a file far larger than any list would take seconds and gigabytes) nor
    // replaced by the words added, which count for the session only.
    void unreadableListIsNeitherReadNorReplaced_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("logged");
        QTest::newRow("a folder") << "folder"
                                  << "it is a folder";
        QTest::newRow("larger than a list can be") << "large"
                                                   << "it is 100 MB, more than a list of words";
        QTest::newRow("a pipe") << "pipe"
                                << "it is not a file";
    }
    void unreadableListIsNeitherReadNorReplaced()
    {
        QFETCH(QString, kind);
        QFETCH(QString, logged);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("personal-dictionary.txt"));
        QByteArray start;
        if (kind == QLatin1String("folder")) {
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("personal-dictionary.txt")));
        } else if (kind == QLatin1String("pipe")) {
            // Opening a pipe for reading blocks until a writer appears, so a load() that simply
            // opened the path would hang here.
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else {
            start = "alpha\nbeta\n";
            writeAll(path, start);
            QFile file(path);
            // 100 << 20 is 104,857,600 bytes. The two good words at the start would turn up in
            // words() if load() read even the beginning.
            QVERIFY(file.resize(qint64(100) << 20)); // sparse: quick to make
        }

        PersonalWordList list(path);
        // Must be registered before load() logs. The test also fails if no warning containing this
        // text arrives.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(logged)));
        list.load();
        QVERIFY(list.words().isEmpty());
        QVERIFY(list.add(QStringLiteral("Tovra")).has_value());
        QVERIFY(list.contains(QStringLiteral("Tovra")));
        // The size and the first 11 bytes show that add() left the file alone.
        if (kind == QLatin1String("large")) {
            QCOMPARE(QFileInfo(path).size(), qint64(100) << 20);
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.read(start.size()), start);
        }
    }

    void unwritableListStillAcceptsTheWordForTheSession()
    {
        QTemporaryDir dir;
        // The list's path is a folder: it can be neither read nor replaced.
        PersonalWordList list(dir.path());
        list.load();
        // Saving fails, which the returned value reports, yet the word is found in memory.
        QVERIFY(list.add(QStringLiteral("Tovra")).has_value());
        QVERIFY(list.contains(QStringLiteral("Tovra")));
    }
};

int runPersonalListTests(int argc, char** argv)
{
    PersonalListTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_personallist.moc"
