// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// An item held out of the window until its first frame joins it at that frame, or
// at once when input comes sooner, before the input is handled: a first key, a first
// shortcut and an input method's first text all reach it.

#include "FirstFrameGate.h"

#include <QInputMethodEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// A text field, and a shortcut inside it, that join `holder` when the gate opens.
constexpr auto scene = R"(
import QtQuick
import Tovra
Item {
    property alias gate: gate
    property alias input: input
    property int activations: 0
    anchors.fill: parent
    FirstFrameGate { id: gate }
    Item { id: holder; anchors.fill: parent }
    TextInput {
        id: input
        parent: gate.open ? holder : null
        width: 200; height: 30
        focus: true
        Shortcut { sequence: "Ctrl+B"; onActivated: ++activations }
    }
}
)";

struct Scene {
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> root;
    FirstFrameGate* gate = nullptr;
    QQuickItem* input = nullptr;

    // The gate watches `framesFrom`: this scene's window, or one that never draws.
    bool build(QQuickWindow* framesFrom)
    {
        QQmlComponent component(&engine);
        component.setData(scene, QUrl());
        root.reset(qobject_cast<QQuickItem*>(component.create()));
        if (!root) {
            qWarning() << component.errorString();
            return false;
        }
        gate = root->property("gate").value<FirstFrameGate*>();
        input = root->property("input").value<QQuickItem*>();
        gate->setWindow(framesFrom ? framesFrom : &window);
        root->setParentItem(window.contentItem());
        window.resize(300, 200);
        return gate && input;
    }

    // Shown and active; a gate that watches a window that never draws stays shut.
    bool showActive()
    {
        window.show();
        window.requestActivate();
        return QTest::qWaitForWindowActive(&window);
    }

    // Shown and active, the text field still held out: the gate waits for input.
    bool showShut(QQuickWindow* neverDrawn)
    {
        return build(neverDrawn) && showActive() && !gate->isOpen() && input->window() == nullptr;
    }
};

} // namespace

class FirstFrameGateTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void joinsAtTheFirstFrame()
    {
        Scene s;
        QVERIFY(s.build(nullptr));
        QVERIFY(!s.gate->isOpen());
        QCOMPARE(s.input->window(), nullptr);
        QVERIFY(s.showActive());
        QTRY_VERIFY(s.gate->isOpen());
        QCOMPARE(s.input->window(), &s.window);
        QTRY_VERIFY(s.input->hasActiveFocus());
    }

    void aFirstKeyLandsInTheHeldItem()
    {
        QQuickWindow neverDrawn;
        Scene s;
        QVERIFY(s.showShut(&neverDrawn));

        QTest::keyClick(&s.window, 'h');
        QTest::keyClick(&s.window, 'i');
        QVERIFY(s.gate->isOpen());
        QCOMPARE(s.input->property("text").toString(), QStringLiteral("hi"));
    }

    void aFirstShortcutFindsTheHeldItemsShortcut()
    {
        QQuickWindow neverDrawn;
        Scene s;
        QVERIFY(s.showShut(&neverDrawn));

        QTest::keyClick(&s.window, Qt::Key_B, Qt::ControlModifier);
        QVERIFY(s.gate->isOpen());
        QCOMPARE(s.root->property("activations").toInt(), 1);
        QCOMPARE(s.input->property("text").toString(), QString());
    }

    void aFirstInputMethodTextLandsInTheHeldItem()
    {
        QQuickWindow neverDrawn;
        Scene s;
        QVERIFY(s.showShut(&neverDrawn));

        // An input method sends its text to the focus object it knows of.
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("é"));
        QCoreApplication::sendEvent(s.window.focusObject(), &commit);
        QVERIFY(s.gate->isOpen());
        QCOMPARE(s.input->property("text").toString(), QStringLiteral("é"));
    }
};

int runFirstFrameGateTests(int argc, char** argv)
{
    FirstFrameGateTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_firstframegate.moc"
