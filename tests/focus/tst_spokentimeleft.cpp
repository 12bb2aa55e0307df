// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The focus timer's remaining time as a screen reader reads it, in both languages.

#include "AppTranslations.h"
#include "SpokenTimeLeft.h"

#include <QLocale>
#include <QTest>

// Compares the sentence spoken for a number of seconds left with the one expected, in English and
// German. Qt runs the test body once for each row of the table. Every row installs its own
// language first, so none depends on the row before it.
class SpokenTimeLeftTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void words_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");

        QTest::newRow("25:00") << "en" << 1500 << "25 minutes left";
        QTest::newRow("24:59 has begun the 25th minute") << "en" << 1499 << "25 minutes left";
        QTest::newRow("24:00") << "en" << 1440 << "24 minutes left";
        QTest::newRow("01:00") << "en" << 60 << "1 minute left";
        // Minutes round up, so 1499 s is 25 minutes and 1440 s exactly 24. Below 60 s that would
        // give 1, hence the separate wording.
        QTest::newRow("00:59") << "en" << 59 << "Less than a minute left";
        QTest::newRow("00:00") << "en" << 0 << "No time left";
        QTest::newRow("de 25:00") << "de" << 1500 << "Noch 25 Minuten";
        QTest::newRow("de 01:00") << "de" << 60 << "Noch 1 Minute";
        QTest::newRow("de 00:59") << "de" << 59 << "Noch weniger als eine Minute";
        QTest::newRow("de 00:00") << "de" << 0 << "Keine Zeit mehr";
    }
    void words()
    {
        QFETCH(QString, language);
        QFETCH(int, seconds);
        QFETCH(QString, text);
        AppTranslations::install(QLocale(language));
        QCOMPARE(SpokenTimeLeft::text(seconds), text);
    }
    // Runs once, after all the rows; the last of them leaves German installed.
    void cleanupTestCase() { AppTranslations::install(QLocale(QLocale::English)); }
};

int runSpokenTimeLeftTests(int argc, char** argv)
{
    SpokenTimeLeftTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_spokentimeleft.moc"
