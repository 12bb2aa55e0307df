// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CaretBlinkTimeout.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTest>

// The caret stops blinking after a quiet while and blinks again at the next key;
// the desktop's blink period comes back, also when the editor goes.
class CaretBlinkTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void stopsWhenQuietAndResumesOnAKey()
    {
        QStyleHints* hints = QGuiApplication::styleHints();
        hints->setCursorFlashTime(1000);
        {
            CaretBlinkTimeout timeout;
            timeout.setTimeoutMs(30);
            QSignalSpy changed(&timeout, &CaretBlinkTimeout::blinkingChanged);
            QVERIFY(timeout.blinking());
            QTRY_VERIFY(!timeout.blinking());
            QCOMPARE(hints->cursorFlashTime(), 0);

            QObject target;
            QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
            QCoreApplication::sendEvent(&target, &key);
            QVERIFY(timeout.blinking());
            QCOMPARE(hints->cursorFlashTime(), 1000);
            QCOMPARE(changed.count(), 2);
            QTRY_VERIFY(!timeout.blinking());
        }
        QCOMPARE(hints->cursorFlashTime(), 1000);
    }
};

int runCaretBlinkTests(int argc, char** argv)
{
    CaretBlinkTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_caretblink.moc"
