// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The marks of one text document: what gets underlined, when, and that they
// follow edits, undo and the switch; a long paragraph is checked off the GUI thread.

#include "SpellChecker.h"
#include "SpellingMarks.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// The word list and the settings file both go into dir, so each temporary folder gives its checker
// a separate set of accepted words. With loadInBackground false the checker can be queried right
// after construction, which initTestCase relies on.
SpellChecker::Options optionsIn(const QTemporaryDir& dir)
{
    SpellChecker::Options options;
    options.dictionaryNames = {QStringLiteral("en_US")};
    options.dictionaryFolders = {QStringLiteral("/usr/share/hunspell")};
    options.personalListPath = dir.filePath(QStringLiteral("personal-dictionary.txt"));
    options.settingsPath = dir.filePath(QStringLiteral("settings.ini"));
    options.loadInBackground = false;
    return options;
}

// Cuts each marked range out of the plain text. toPlainText turns a block break into a single
// '\n', so document positions and string offsets agree: "Hello wrold\nagian" with ranges (6, 5)
// and (12, 5) gives "wrold|agian". No marks gives an empty string.
QString marked(const QTextDocument& document, const SpellingMarks& marks)
{
    QStringList words;
    const QString text = document.toPlainText();
    for (const SpellWords::Range& range : marks.marks())
        words.append(text.mid(range.start, range.length));
    return words.join(u'|');
}

// Types text at the end of the document the way a focused field does: the caret
// follows each character.
void type(QTextDocument& document, SpellingMarks& marks, const QString& text)
{
    QTextCursor cursor(&document);
    cursor.movePosition(QTextCursor::End);
    // The insertion comes before the caret report, so marks sees the text change first and learns
    // the new caret position second. One insertion per character makes every letter a separate
    // edit.
    for (const QChar c : text) {
        cursor.insertText(QString(c));
        marks.setCursorPosition(cursor.position());
    }
}

} // namespace

class SpellingMarksTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // Shared by the tests that leave the checker's state alone. Declared after m_dir, so it is
    // destroyed before the folder holding its files is removed.
    std::unique_ptr<SpellChecker> m_checker;

private Q_SLOTS:
    void initTestCase()
    {
        // A skip inside initTestCase skips the whole class, so no later test runs with a null
        // m_checker.
        if (!QFile::exists(QStringLiteral("/usr/share/hunspell/en_US.dic")))
            QSKIP("hunspell-en-us is not installed (scripts/setup.sh installs it)");
        m_checker = std::make_unique<SpellChecker>(optionsIn(m_dir));
        QVERIFY(m_checker->isAvailable());
    }

    void marksByBlockType_data()
    {
        QTest::addColumn<BlockType>("blockType");
        QTest::addColumn<QString>("marked");
        QTest::newRow("heading") << BlockType::TextLarge << "wrold|agian";
        QTest::newRow("body") << BlockType::TextSmall << "wrold|agian";
        QTest::newRow("quote") << BlockType::Quote << "wrold|agian";
        QTest::newRow("code") << BlockType::Code << "";
    }
    void marksByBlockType()
    {
        QFETCH(BlockType, blockType);
        QFETCH(QString, marked);
        QTextDocument document(QStringLiteral("Hello wrold\nagian and NASA"));
        SpellingMarks marks(&document, m_checker.get());
        // The document is already filled when the block type is set, so the marks must be right
        // for the new type without any further edit.
        marks.setBlockType(blockType);
        // The leading :: is needed because the fetched column named marked hides the helper
        // function.
        QCOMPARE(::marked(document, marks), marked);
        // "Hello " takes positions 0 to 5, so 8 lies inside "wrold" (6 to 10). In a code block the
        // same position must yield no word.
        const QVariantMap mark = marks.markAt(8);
        QCOMPARE(mark.value("word").toString(), marked.isEmpty() ? QString() : QStringLiteral("wrold"));
    }

    void theWordBeingTypedWaitsForTheCaretToLeave()
    {
        QTextDocument document;
        SpellingMarks marks(&document, m_checker.get());
        // Holding back the word at the caret depends on this flag; clearing it further down
        // releases the last word without moving the caret.
        marks.setEditing(true);
        type(document, marks, QStringLiteral("Hello wrold"));
        QCOMPARE(marked(document, marks), QString());
        type(document, marks, QStringLiteral(" "));
        QCOMPARE(marked(document, marks), QStringLiteral("wrold"));

        // Moving back into a marked word does not hide its mark: only typing does.
        marks.setCursorPosition(8);
        QCOMPARE(marked(document, marks), QStringLiteral("wrold"));
        // The caret leaving a word typed in place marks it.
        type(document, marks, QStringLiteral("teh"));
        // type() starts at the end of the document whatever caret was reported before, so the text
        // is now "Hello wrold teh" and "teh" is still being typed.
        QCOMPARE(marked(document, marks), QStringLiteral("wrold"));
        marks.setCursorPosition(0);
        QCOMPARE(marked(document, marks), QStringLiteral("wrold|teh"));
        // So does the focus leaving the field.
        type(document, marks, QStringLiteral(" agian"));
        // The space ends "teh", whose mark stays, while "agian" has the caret at its end and
        // waits.
        QCOMPARE(marked(document, marks), QStringLiteral("wrold|teh"));
        marks.setEditing(false);
        QCOMPARE(marked(document, marks), QStringLiteral("wrold|teh|agian"));
    }

    void marksFollowEditsPasteAndUndo()
    {
        QTextDocument document(QStringLiteral("One wrold here"));
        SpellingMarks marks(&document, m_checker.get());
        QCOMPARE(marked(document, marks), QStringLiteral("wrold"));
        QTextCursor cursor(&document);
        // Positions 4 to 9 select "wrold", and inserting over the selection replaces it. The two
        // insertions in this test are undone one by one: the first undo removes the pasted line,
        // the second brings "wrold" back together with its mark.
        cursor.setPosition(4);
        cursor.setPosition(9, QTextCursor::KeepAnchor);
        cursor.insertText(QStringLiteral("world"));
        QCOMPARE(marked(document, marks), QString());
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(QStringLiteral("\nPasted lnie and anothr one"));
        QCOMPARE(marked(document, marks), QStringLiteral("lnie|anothr"));
        document.undo();
        QCOMPARE(marked(document, marks), QString());
        document.undo();
        QCOMPARE(marked(document, marks), QStringLiteral("wrold"));
        // Text set from outside, as a view does when the stored text changed.
        document.setUndoRedoEnabled(false);
        document.setPlainText(QStringLiteral("Anothr text"));
        QCOMPARE(marked(document, marks), QStringLiteral("Anothr"));
    }

    void acceptedWordsAndTheSwitchRedrawEveryMark()
    {
        // This test changes the checker itself, so it uses its own folder and checker; with
        // m_checker the ignored word and the switch would carry over into other tests.
        QTemporaryDir dir;
        SpellChecker checker(optionsIn(dir));
        QTextDocument document(QStringLiteral("Flimbo and Zorbl\nZorbl again"));
        SpellingMarks marks(&document, &checker);
        QCOMPARE(marked(document, marks), QStringLiteral("Flimbo|Zorbl|Zorbl"));
        // One call clears both occurrences, which sit in different blocks.
        checker.ignore(QStringLiteral("Zorbl"));
        QCOMPARE(marked(document, marks), QStringLiteral("Flimbo"));
        checker.setEnabled(false);
        QCOMPARE(marked(document, marks), QString());
        checker.setEnabled(true);
        // "Zorbl" stays unmarked: switching off and on again keeps the ignored words.
        QCOMPARE(marked(document, marks), QStringLiteral("Flimbo"));
        checker.addToDictionary(QStringLiteral("Flimbo"));
        QCOMPARE(marked(document, marks), QString());
    }

    void longParagraphIsCheckedOffTheGuiThread()
    {
        // 2 MB of text in one paragraph, one misspelling near its end.
        QString text;
        const QString sentence = QStringLiteral("The quick brown fox jumps over the lazy dog. ");
        // size() counts UTF-16 units of two bytes, hence 1024 * 1024 units for 2 MB. The sentence
        // has no line break, so everything stays in one block.
        while (text.size() < 1024 * 1024)
            text += sentence;
        text += QStringLiteral("A wrold apart.");
        QTextDocument document;
        SpellingMarks marks(&document, m_checker.get());
        // The spy exists before the text goes in, so the first finished signal cannot be missed.
        QSignalSpy finished(&marks, &SpellingMarks::longCheckFinished);
        QTextCursor cursor(&document);
        cursor.insertText(text);
        // Nothing was checked on the GUI thread: the worker's answer comes later.
        QCOMPARE(marked(document, marks), QString());
        // wait() runs the event loop, which lets the worker's result arrive, and fails after 20
        // seconds.
        QVERIFY(finished.wait(20000));
        QCOMPARE(marked(document, marks), QStringLiteral("wrold"));

        // Typing at the start keeps the mark where its word went, until the new check.
        cursor.setPosition(0);
        cursor.insertText(QStringLiteral("Teh "));
        // Four characters were inserted in front, so the text reads "wrold" here only if the
        // stored range moved by four. "Teh" is absent because its check has not come back yet.
        QCOMPARE(marked(document, marks), QStringLiteral("wrold"));
        QVERIFY(finished.wait(20000));
        QCOMPARE(marked(document, marks), QStringLiteral("Teh|wrold"));
        QVERIFY(!marks.isBusy());
    }
};

int main(int argc, char** argv)
{
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    // The environment is changed before the application object and the checker exist, so paths
    // derived from it lead into the temporary folder. home is declared first and therefore
    // outlives both.
    qputenv("HOME", QFile::encodeName(home.path()));
    qunsetenv("XDG_DATA_HOME");
    qunsetenv("XDG_CONFIG_HOME");
    QStandardPaths::setTestModeEnabled(true);
    QGuiApplication app(argc, argv);
    SpellingMarksTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_spellingmarks.moc"
