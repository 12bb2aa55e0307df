// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The visual kit's views under Qt Quick Test, in the app's own look.

#include "QuickTestSetup.h"

#include <QtQuickTest/quicktest.h>

#include <memory>

// The kit's pieces need nothing of the state; the helper is an empty object.
class Setup : public QuickTestSetup {
public:
    Setup()
        : QuickTestSetup(QStringLiteral("KitTest"), [](AppState*) { return std::make_unique<QObject>(); })
    {
    }
};

QUICK_TEST_MAIN_WITH_SETUP(tst_kit_qml, Setup)
