// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// How long ago a moment was, as the views write it (English, the source language).

#include "RelativeDateText.h"

#include <QLocale>
#include <QTest>

#include <ctime>

class RelativeDateTextTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this before the first row. The date rows need a fixed zone and English month
    // names: ten hours behind UTC the reference moment would fall on Mar 3.
    void initTestCase()
    {
        qputenv("TZ", "UTC");
        tzset();
        QLocale::setDefault(QLocale::c());
    }

    // The limits have a row just below and one exactly on them. Parts are rounded down: 299.9 s is
    // 4.998 minutes, so 4m. Yesterday means 24 up to 48 hours ago, not the calendar day before.
    void buckets_data()
    {
        QTest::addColumn<double>("elapsed");
        QTest::addColumn<QString>("text");

        QTest::newRow("in the future") << -3600.0 << "Just now";
        QTest::newRow("59.9 s") << 59.9 << "Just now";
        QTest::newRow("60 s") << 60.0 << "1m ago";
        QTest::newRow("299.9 s") << 299.9 << "4m ago";
        QTest::newRow("3599 s") << 3599.0 << "59m ago";
        QTest::newRow("3600 s") << 3600.0 << "1h ago";
        QTest::newRow("86399 s") << 86399.0 << "23h ago";
        QTest::newRow("86400 s") << 86400.0 << "Yesterday";
        QTest::newRow("172799 s") << 172799.0 << "Yesterday";
        QTest::newRow("172800 s") << 172800.0 << "2d ago";
        QTest::newRow("604799 s") << 604799.0 << "6d ago";
        // The reference moment is 2024-03-04 09:30 UTC.
        QTest::newRow("604800 s") << 604800.0 << "Mar 4";
        // The moment of reading is then 2025-03-04, and the text still has no year.
        QTest::newRow("a year") << 365 * 86400.0 << "Mar 4";
    }

    // Keeps the moment fixed and shifts the time of reading, so a negative elapsed puts the moment
    // in the future.
    void buckets()
    {
        QFETCH(double, elapsed);
        QFETCH(QString, text);
        const Timestamp reference
            = timestampFromDateTime(QDateTime(QDate(2024, 3, 4), QTime(9, 30), Qt::UTC));
        QCOMPARE(RelativeDateText::of(reference, reference + elapsed), text);
    }
};

int runRelativeDateTextTests(int argc, char** argv)
{
    RelativeDateTextTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_relativedate.moc"
