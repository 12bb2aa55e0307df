/*
 * Checks that a word list kept as a text file, one word to a line, survives being written, read
 * back and damaged. Each test uses a path in a temporary folder of its own. A second
 * PersonalWordList on the same path stands for the next start of the program, as the file is all
 * it shares with the first.
 */
#include "PersonalWordList.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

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
        // The Tovra folder does not exist yet, so the first addition has to create it.
        const QString path = dir.filePath(QStringLiteral("Tovra/personal-dictionary.txt"));
        PersonalWordList list(path);
        list.load();
        QVERIFY(list.words().isEmpty());

        QCOMPARE(list.add(QStringLiteral("Tovra")), std::nullopt);
        // Spaces around a word are cut off before it is stored, as the file's bytes below show.
        QCOMPARE(list.add(u"  na\u00efvet\u00e9 "_qs), std::nullopt);
        QCOMPARE(list.add(QStringLiteral("Tovra")), std::nullopt); // once only
        QVERIFY(list.contains(QStringLiteral("Tovra")));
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
        // The length is given because of the NUL, at which the array would otherwise end. The line
        // holding it is dropped whole and not read as "gamma".
        QTest::newRow("NUL bytes, CRLF, blanks, no final newline")
            << QByteArray("alpha\r\n\r\nga\0mma\n   \nbeta", 24) << QStringList {"alpha", "beta"};
        // The byte C3 opens a two-byte character whose second byte never comes.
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
        // The new word must be on a line of its own even where the file ended without a newline; a
        // bare append would give "betadelta".
        QCOMPARE(again.words(), words + QStringList {"delta"});
        const QByteArray written = readAll(path);
        for (const QByteArray& line : bytes.split('\n')) {
            // Only the carriage return and blank lines may be lost in the rewrite.
            const QByteArray kept = line.endsWith('\r') ? line.chopped(1) : line;
            if (!kept.trimmed().isEmpty())
                QVERIFY2(written.contains(kept), kept.toHex().constData());
        }
    }

    void unwritableListStillAcceptsTheWordForTheSession()
    {
        QTemporaryDir dir;
        // The list's path is a folder: it can be neither read nor replaced.
        PersonalWordList list(dir.path());
        list.load();
        // A value here is the error from saving. The word counts as known all the same.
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
