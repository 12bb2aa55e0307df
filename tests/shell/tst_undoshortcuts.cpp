// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The window's undo keys: which key combinations undo and redo, and that the
// window's filter takes them (and only them) before anything inside sees them.

#include "UndoShortcuts.h"

#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

// Tests the keys in two layers: a table of key and modifier pairs goes straight through
// commandFor(), then key events are sent to a window that an UndoShortcuts object watches, while
// signal spies count the requests. The spies run on through the whole second test, so a count
// includes the presses before it. Declaring the metatype lets a Command travel through a QTest
// data column, which stores its values by type.
Q_DECLARE_METATYPE(UndoShortcuts::Command)

namespace {
// A window whose keyboard is on a given object, as a Qt Quick window's is on an item.
class FocusWindow : public QWindow {
public:
    QObject* focused = nullptr;
    // Focus is set by hand, so the test needs no shown or active window. With focused null,
    // QWindow's own answer applies.
    [[nodiscard]] QObject* focusObject() const override { return focused ? focused : QWindow::focusObject(); }
};
}

class UndoShortcutsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void commands_data()
    {
        // Keys are cast to int in the rows because QTest checks that a value's type matches its
        // column's exactly.
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<UndoShortcuts::Command>("command");
        using C = UndoShortcuts::Command;
        QTest::newRow("Ctrl+Z") << int(Qt::Key_Z) << Qt::KeyboardModifiers(Qt::ControlModifier) << C::undo;
        QTest::newRow("Ctrl+Shift+Z")
            << int(Qt::Key_Z) << (Qt::ControlModifier | Qt::ShiftModifier) << C::redo;
        QTest::newRow("Ctrl+Y") << int(Qt::Key_Y) << Qt::KeyboardModifiers(Qt::ControlModifier) << C::redo;
        // The keypad flag must not spoil a match, whereas Alt, further down, must.
        QTest::newRow("Ctrl+Z on the keypad's modifier")
            << int(Qt::Key_Z) << (Qt::ControlModifier | Qt::KeypadModifier) << C::undo;
        QTest::newRow("z") << int(Qt::Key_Z) << Qt::KeyboardModifiers() << C::none;
        QTest::newRow("Shift+Z") << int(Qt::Key_Z) << Qt::KeyboardModifiers(Qt::ShiftModifier) << C::none;
        QTest::newRow("Ctrl+Alt+Z") << int(Qt::Key_Z) << (Qt::ControlModifier | Qt::AltModifier) << C::none;
        QTest::newRow("Ctrl+Shift+Y")
            << int(Qt::Key_Y) << (Qt::ControlModifier | Qt::ShiftModifier) << C::none;
    }

    void commands()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(UndoShortcuts::Command, command);
        QCOMPARE(UndoShortcuts::commandFor(key, modifiers), command);
    }

    void filterTakesOnlyItsKeys()
    {
        FocusWindow window;
        UndoShortcuts keys;
        keys.setWindow(&window);
        QSignalSpy undo(&keys, &UndoShortcuts::undoRequested);
        QSignalSpy redo(&keys, &UndoShortcuts::redoRequested);
        const auto send = [&window](int key, Qt::KeyboardModifiers modifiers) {
            QKeyEvent press(QEvent::KeyPress, key, modifiers);
            // Key events are created accepted. Clearing that first ties a true result to something
            // having taken the key on the way.
            press.setAccepted(false);
            QCoreApplication::sendEvent(&window, &press);
            return press.isAccepted();
        };
        QVERIFY(send(Qt::Key_Z, Qt::ControlModifier));
        QVERIFY(send(Qt::Key_Y, Qt::ControlModifier));
        QCOMPARE(undo.count(), 1);
        QCOMPARE(redo.count(), 1);
        // Other keys reach the window as before.
        send(Qt::Key_A, Qt::ControlModifier);
        // Still the one undo and one redo from above, so Ctrl+A raised neither signal.
        QCOMPARE(undo.count() + redo.count(), 2);

        keys.setEnabled(false);
        send(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(undo.count(), 1);
        keys.setEnabled(true);

        // A field that keeps its own typing gets its own undo keys.
        QObject field;
        field.setProperty("undoesItsOwnTyping", true);
        window.focused = &field;
        QVERIFY(!send(Qt::Key_Z, Qt::ControlModifier));
        QVERIFY(!send(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier));
        QCOMPARE(undo.count() + redo.count(), 2);
        // Nothing is called on keys when the property changes, so its value has to be looked up at
        // the time of a press.
        field.setProperty("undoesItsOwnTyping", false);
        QVERIFY(send(Qt::Key_Z, Qt::ControlModifier));
        QCOMPARE(undo.count(), 2);
        // field is destroyed before window, so the pointer to it is dropped first.
        window.focused = nullptr;

        keys.setWindow(nullptr);
        // The window is still alive, but this press, which counted a moment ago, must now add
        // nothing.
        send(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(undo.count(), 2);
    }
};

int runUndoShortcutsTests(int argc, char** argv)
{
    UndoShortcutsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_undoshortcuts.moc"
