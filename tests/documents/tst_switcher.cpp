// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DocumentsTestSupport.h"
#include "IdText.h"
#include "Switcher.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

// The quick switcher over the state: searched off the GUI thread, the newest query
// wins, a result opens its document at its match, and nothing is written.
class SwitcherTest : public QObject {
    Q_OBJECT

    static QStringList titles(const SwitcherResults& results)
    {
        QStringList out;
        for (int row = 0; row < results.rowCount(); ++row)
            out.append(results.data(results.index(row), SwitcherResults::TitleRole).toString());
        return out;
    }

private Q_SLOTS:
    // Keys typed faster than the search: the rows are those of the last query.
    void newestQueryWins()
    {
        StateFixture f;
        for (int i = 0; i < 300; ++i)
            f.state->captureSpark(QStringLiteral("spark %1 about rivers").arg(i));
        f.open({"# Harbour", "the river mouth"});
        Switcher switcher;
        QAbstractItemModelTester tester(switcher.results());
        switcher.setAppState(f.state.get());
        const QString typed = QStringLiteral("harbour");
        for (qsizetype i = 1; i <= typed.size(); ++i)
            switcher.setQuery(typed.left(i));
        QTRY_VERIFY(switcher.settled());
        QCOMPARE(titles(*switcher.results()), QStringList {"Harbour"});
        QCOMPARE(switcher.currentIndex(), 0);
        switcher.setQuery(QStringLiteral("zzz"));
        QTRY_VERIFY(switcher.settled());
        QCOMPARE(switcher.results()->rowCount(), 0);
        QCOMPARE(switcher.currentIndex(), -1);
        QVERIFY(!switcher.open());
    }

    // Return opens the current row's document and says where its match is; Up and
    // Down stay within the rows.
    void opensAtTheMatch_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("downs");
        QTest::addColumn<QString>("opened"); // "document:block/item@position"
        QTest::newRow("a work document's text") << "mouth" << 0 << "1:1@10";
        QTest::newRow("a checklist item") << "rope" << 0 << "1:2/0@4";
        QTest::newRow("a spark") << "gull" << 0 << "0:0@2";
        QTest::newRow("past the last row stays on it") << "the" << 5 << "1:1@0";
    }
    void opensAtTheMatch()
    {
        QFETCH(QString, query);
        QFETCH(int, downs);
        QFETCH(QString, opened);

        StateFixture f;
        f.clock = 100;
        const QUuid spark = f.state->captureSpark(QStringLiteral("a gull over the bay"))->id;
        f.clock = 200;
        const QUuid work = f.open({"# Harbour", "the river mouth", "- buy rope"});
        f.state->createDocument(Space::work); // another one is open
        const QList<QUuid> ids {spark, work};

        Switcher switcher;
        switcher.setAppState(f.state.get());
        switcher.setQuery(query);
        QTRY_VERIFY(switcher.settled());
        for (int i = 0; i < downs; ++i)
            switcher.move(1);
        QSignalSpy spy(&switcher, &Switcher::opened);
        QVERIFY(switcher.open());
        QCOMPARE(spy.size(), 1);
        const QList<QVariant> args = spy.first();
        const QUuid documentId = QUuid::fromString(args[0].toString());
        const TovraDocument& document = *f.state->documentById(documentId);
        const int block = document.indexOfBlock(QUuid::fromString(args[1].toString()));
        QString place = QStringLiteral("%1:%2").arg(ids.indexOf(documentId)).arg(block);
        if (!args[2].toString().isEmpty())
            place += QStringLiteral("/0");
        place += u'@' + QString::number(args[3].toInt());
        QCOMPARE(place, opened);
        QCOMPARE(f.state->openDocumentIDText(), args[0].toString());
    }

    // Return typed before the results of the last keys came opens what the whole query
    // finds, not the row an earlier part of it showed.
    void returnBeforeTheResultsOpensTheLastQuery()
    {
        StateFixture f;
        f.open({"# Second doc", "Some important words live here."});
        f.state->createDocument(Space::work);
        Switcher switcher;
        switcher.setAppState(f.state.get());
        switcher.setQuery(QStringLiteral("words"));
        QTRY_VERIFY(switcher.settled());
        QSignalSpy spy(&switcher, &Switcher::opened);
        switcher.setQuery(QStringLiteral("words important"));
        QVERIFY(!switcher.settled());
        QVERIFY(switcher.open());
        QTRY_COMPARE(spy.size(), 1);
        QCOMPARE(spy.first()[3].toInt(), 5); // "important", the first word in the text
    }

    // Hostile queries find what they should and write nothing.
    void storesNothing()
    {
        StateFixture f;
        f.open({"# Notes", "a .*[ b ** c", QStringLiteral("שָׁלוֹם")});
        const QByteArray before = f.storedBytes();
        Switcher switcher;
        switcher.setAppState(f.state.get());
        for (const QString& query : {QStringLiteral(".*["), QStringLiteral("**"), QStringLiteral("שלום"),
                 QString(10000, u'q'), QStringLiteral("n")}) {
            switcher.setQuery(query);
            QTRY_VERIFY(switcher.settled());
            QCOMPARE(switcher.results()->rowCount(), query.size() > 100 ? 0 : 1);
        }
        QVERIFY(!f.state->hasPendingSave());
        QCOMPARE(f.storedBytes(), before);
    }
};

int runSwitcherTests(int argc, char** argv)
{
    SwitcherTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_switcher.moc"
