// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The order of the window's keyboard regions, and the keys that move between them.

#include "KeyboardRegions.h"

#include <QTest>

// Checks two static functions of KeyboardRegions: next(), which picks the region to go to from a
// start, a direction and the set of regions on hand, and moveFor(), which turns a key press into a
// move. Both are table-driven: Qt Test calls the slot ending in _data first, then runs the slot of
// the same name once for each row. The metatype declarations let Region and Move travel through
// those tables, whose cells are stored by meta type.
Q_DECLARE_METATYPE(KeyboardRegions::Region)
Q_DECLARE_METATYPE(KeyboardRegions::Move)

class KeyboardRegionsTest : public QObject {
    Q_OBJECT

    using Region = KeyboardRegions::Region;

private Q_SLOTS:
    void next_data()
    {
        QTest::addColumn<Region>("from");
        QTest::addColumn<bool>("forward");
        QTest::addColumn<bool>("tasksPanel");
        QTest::addColumn<int>("expected"); // a Region, or -1 for none

        QTest::newRow("top bar to the document") << Region::TopBar << true << false << int(Region::Document);
        QTest::newRow("bottom bar round to the top bar")
            << Region::BottomBar << true << false << int(Region::TopBar);
        // Same start and direction as the row before. Only the tasksPanel flag differs, so the end
        // of the ring moves from the bottom bar to the tasks panel.
        QTest::newRow("bottom bar on to the tasks panel")
            << Region::BottomBar << true << true << int(Region::TasksPanel);
        QTest::newRow("tasks panel round to the top bar")
            << Region::TasksPanel << true << true << int(Region::TopBar);
        QTest::newRow("top bar back to the tasks panel")
            << Region::TopBar << false << true << int(Region::TasksPanel);
        QTest::newRow("top bar back to the bottom bar")
            << Region::TopBar << false << false << int(Region::BottomBar);
        QTest::newRow("document back to the top bar")
            << Region::Document << false << true << int(Region::TopBar);
    }

    void next()
    {
        QFETCH(Region, from);
        QFETCH(bool, forward);
        QFETCH(bool, tasksPanel);
        QFETCH(int, expected);
        const KeyboardRegions::Available available {true, true, true, tasksPanel};
        const std::optional<Region> to = KeyboardRegions::next(from, forward, available);
        // The optional is flattened to an int so that "no region" can share a column with real
        // regions; -1 stands for an empty result.
        QCOMPARE(to ? int(*to) : -1, expected);
    }

    void aloneThereIsNowhereToGo()
    {
        // With only the document present, going round the ring would lead back to the document
        // itself. The result has to be empty in both directions, not the starting region.
        const KeyboardRegions::Available onlyDocument {false, true, false, false};
        QVERIFY(!KeyboardRegions::next(Region::Document, true, onlyDocument));
        QVERIFY(!KeyboardRegions::next(Region::Document, false, onlyDocument));
    }

    void moves_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<KeyboardRegions::Move>("move");
        using M = KeyboardRegions::Move;
        QTest::newRow("F6") << int(Qt::Key_F6) << Qt::KeyboardModifiers() << M::NextRegion;
        QTest::newRow("Shift+F6") << int(Qt::Key_F6) << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                  << M::PreviousRegion;
        QTest::newRow("Tab") << int(Qt::Key_Tab) << Qt::KeyboardModifiers() << M::TabForward;
        // Qt reports Shift+Tab as Key_Backtab with Shift still set, so backward movement hangs on
        // a different key code than Tab, unlike Shift+F6, which keeps Key_F6.
        QTest::newRow("Shift+Tab as X11 sends it")
            << int(Qt::Key_Backtab) << Qt::KeyboardModifiers(Qt::ShiftModifier) << M::TabBackward;
        QTest::newRow("Ctrl+Tab is not ours")
            << int(Qt::Key_Tab) << Qt::KeyboardModifiers(Qt::ControlModifier) << M::None;
        QTest::newRow("Ctrl+F6 is not ours")
            << int(Qt::Key_F6) << Qt::KeyboardModifiers(Qt::ControlModifier) << M::None;
    }

    void moves()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(KeyboardRegions::Move, move);
        QCOMPARE(KeyboardRegions::moveFor(key, modifiers), move);
    }
};

int runKeyboardRegionsTests(int argc, char** argv)
{
    KeyboardRegionsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_keyboardregions.moc"
