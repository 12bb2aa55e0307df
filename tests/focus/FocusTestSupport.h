// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "AppState.h"
#include "IdText.h"
#include "PomodoroTimer.h"

#include <QTemporaryDir>
#include <QTest>
#include <memory>

// A state on a store file in a temporary folder, with a clock the test moves.
class SparkStore {
public:
    SparkStore()
    {
        QVERIFY2(m_dir.isValid(), "no temporary folder");
        state = std::make_unique<AppState>(m_dir.filePath(QStringLiteral("data.json")));
        state->setClock([this] { return now; });
    }

    // A spark made a second after the previous one, unless the clock is held.
    QUuid capture(const QString& text, bool advanceClock = true)
    {
        if (advanceClock)
            now += 1;
        const std::optional<TovraDocument> spark = state->captureSpark(text);
        return spark ? spark->id : QUuid();
    }

    Timestamp now = 1000;
    std::unique_ptr<AppState> state;

private:
    QTemporaryDir m_dir;
};

// Runs the timer through whole focus phases (and the breaks between them).
inline void completeFocusPhases(PomodoroTimer& timer, int phases)
{
    for (int done = 0; done < phases;) {
        const bool wasFocus = timer.isFocusPhase();
        for (int tick = 0; tick <= timer.phaseLength(); ++tick)
            timer.tick();
        if (wasFocus)
            ++done;
    }
}
