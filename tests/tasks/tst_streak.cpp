// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TaskStreak.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <ctime>

namespace {
// The time is in the process's local zone, so it means Berlin time once initTestCase() has set TZ;
// QTest runs that slot before it asks cases_data() for rows.
QDateTime local(int y, int m, int d, int h = 12, int min = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min));
}
}

// The streak's days, counted in a time zone with daylight saving.
class StreakTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // The TZ found at the start, kept so that cleanupTestCase() can put it back.
    QByteArray m_zone;

    [[nodiscard]] QString settingsPath(const char* name) const { return m_dir.filePath(QLatin1String(name)); }

private Q_SLOTS:
    void initTestCase()
    {
        m_zone = qgetenv("TZ");
        qputenv("TZ", "Europe/Berlin");
        // Setting the variable alone does not make the C library reread it; tzset() does.
        tzset();
    }
    void cleanupTestCase()
    {
        // An unset and an empty TZ both read as an empty array, so both end up unset.
        if (m_zone.isEmpty())
            qunsetenv("TZ");
        else
            qputenv("TZ", m_zone);
        tzset();
    }

    void cases_data()
    {
        QTest::addColumn<QVariant>("storedDate");
        QTest::addColumn<QVariant>("storedStreak");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<int>("streak");
        QTest::addColumn<bool>("writes");

        // An invalid QVariant tells cases() to leave that key out of the file.
        const QVariant none;
        const QDateTime now = local(2026, 12, 18, 9, 5);
        QTest::newRow("first ever") << none << none << now << 1 << true;
        QTest::newRow("yesterday grows")
            << QVariant(local(2026, 12, 17, 0, 0)) << QVariant(4) << now << 5 << true;
        // Calendar days count, not hours: from 23:59 to 9:05 is little more than nine hours, yet
        // the streak goes from 4 to 5.
        QTest::newRow("late yesterday grows")
            << QVariant(local(2026, 12, 17, 23, 59)) << QVariant(4) << now << 5 << true;
        QTest::newRow("today stays") << QVariant(local(2026, 12, 18, 0, 0)) << QVariant(5) << now << 5
                                     << false;
        // The missing number reads as 0, and since the date is already today's nothing is written
        // to replace it.
        QTest::newRow("today without a number")
            << QVariant(local(2026, 12, 18, 0, 0)) << none << now << 0 << false;
        QTest::newRow("two days ago restarts")
            << QVariant(local(2026, 12, 16, 0, 0)) << QVariant(9) << now << 1 << true;
        QTest::newRow("in the future restarts")
            << QVariant(local(2027, 1, 3, 0, 0)) << QVariant(9) << now << 1 << true;
        QTest::newRow("a date stored as text is no date")
            << QVariant(QStringLiteral("2026-12-17T00:00:00")) << QVariant(4) << now << 1 << true;
        // The text converts to 0 and yesterday's date then adds one, hence 1.
        QTest::newRow("a number that is not one reads as 0")
            << QVariant(local(2026, 12, 17, 0, 0)) << QVariant(QStringLiteral("lots")) << now << 1 << true;
        // Days of 23 and 25 hours: the clocks go forward on March 29 and back on October 25.
        QTest::newRow("short day counts as one")
            << QVariant(local(2026, 3, 29, 0, 0)) << QVariant(2) << local(2026, 3, 30, 0, 30) << 3 << true;
        // From midnight on the 25th to 23:30 on the 26th is 48.5 hours, which dividing by 24 would
        // take for two days. The short day above is the opposite case: 23.5 hours, which would
        // come out as none.
        QTest::newRow("long day counts as one")
            << QVariant(local(2026, 10, 25, 0, 0)) << QVariant(2) << local(2026, 10, 26, 23, 30) << 3 << true;
        QTest::newRow("just before midnight after a short day")
            << QVariant(local(2026, 3, 28, 0, 0)) << QVariant(2) << local(2026, 3, 29, 23, 59) << 3 << true;
    }
    void cases()
    {
        QFETCH(QVariant, storedDate);
        QFETCH(QVariant, storedStreak);
        QFETCH(QDateTime, now);
        QFETCH(int, streak);
        QFETCH(bool, writes);

        // One file per row, named by its tag, because the folder is shared by the whole class.
        const QString path = settingsPath(QTest::currentDataTag());
        {
            QSettings settings(path, QSettings::IniFormat);
            if (storedDate.isValid())
                settings.setValue(TaskStreak::lastWriteDateKey, storedDate);
            if (storedStreak.isValid())
                settings.setValue(TaskStreak::currentStreakKey, storedStreak);
        }
        QSettings settings(path, QSettings::IniFormat);
        QCOMPARE(TaskStreak::currentStreak(settings, now), streak);
        // This object lives until the end of the function, so its changes are written out here,
        // before the file is read again.
        settings.sync();

        // Read back from the file, as the next launch would.
        QSettings reread(path, QSettings::IniFormat);
        const QVariant date = reread.value(TaskStreak::lastWriteDateKey);
        if (writes) {
            // The type matters as much as the value: a date stored as text would restart the
            // streak on the next launch.
            QCOMPARE(date.metaType().id(), QMetaType::QDateTime);
            QCOMPARE(date.toDateTime(), now.date().startOfDay());
            QCOMPARE(reread.value(TaskStreak::currentStreakKey).toInt(), streak);
        } else {
            QCOMPARE(date.toDateTime(), storedDate.toDateTime());
        }
        // A second look the same day changes nothing.
        QCOMPARE(TaskStreak::currentStreak(reread, now), streak);
    }

    void damagedSettingsFile()
    {
        const QString path = settingsPath("damaged.conf");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The doubled backslashes put escape sequences as text into the file. The literal thus has
        // no null byte, at which write() would stop.
        file.write("[General\ntovra.lastWriteDate=@DateTime(\\0\\0\\xff\\xff)\ntovra.currentStreak=@Variant("
                   "\\xff\\xfe\n\x01\x02\x03");
        file.close();
        QSettings settings(path, QSettings::IniFormat);
        const int streak = TaskStreak::currentStreak(settings, local(2026, 12, 18));
        // Either number passes; what counts is that unreadable values give a plain result instead
        // of a crash or a wild number.
        QVERIFY(streak == 0 || streak == 1);
    }
};

int runStreakTests(int argc, char** argv)
{
    StreakTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_streak.moc"
