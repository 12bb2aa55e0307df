// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The focus panel's views under Qt Quick Test, on a state in a temporary folder.

#include "FocusTestSupport.h"
#include "QuickTestSetup.h"
#include "Services.h"

#include <QtQuickTest/quicktest.h>

// What the QML tests may do to the shared objects beyond what the views offer:
// run the timer through whole phases, and start each test from no sparks.
class FocusQmlHelper : public QObject {
    Q_OBJECT
public:
    explicit FocusQmlHelper(PomodoroTimer* timer, AppState* state)
        : m_timer(timer)
        , m_state(state)
    {
        // Each capture a moment after the last, so the newest comes first.
        m_state->setClock([this] { return m_now += 1; });
    }

    Q_INVOKABLE void completeFocusPhases(int phases) { ::completeFocusPhases(*m_timer, phases); }
    Q_INVOKABLE void tick() { m_timer->tick(); }
    Q_INVOKABLE void removeAllSparks()
    {
        for (const TovraDocument& spark : m_state->sparks())
            m_state->permanentlyDeleteDocument(spark);
    }
    Q_INVOKABLE void captureSparks(int count)
    {
        for (int i = 0; i < count; ++i)
            m_state->captureSpark(QStringLiteral("spark %1").arg(i + 1));
    }
    Q_INVOKABLE [[nodiscard]] QStringList sparkTexts() const
    {
        QStringList texts;
        for (const TovraDocument& spark : m_state->sparks())
            texts.append(spark.blocks.value(0).content.toString());
        return texts;
    }
    Q_INVOKABLE [[nodiscard]] QString newestSparkId() const
    {
        const QList<TovraDocument> sparks = m_state->sparks();
        return sparks.isEmpty() ? QString() : idText(sparks.first().id);
    }

private:
    PomodoroTimer* m_timer;
    AppState* m_state;
    Timestamp m_now = 1000;
};

class Setup : public QuickTestSetup {
public:
    Setup()
        : QuickTestSetup(QStringLiteral("panelTest"), [](AppState* state) {
            return std::make_unique<FocusQmlHelper>(Services::pomodoroTimer(), state);
        })
    {
    }
};

QUICK_TEST_MAIN_WITH_SETUP(tst_focus_qml, Setup)

#include "tst_focus_qml.moc"
