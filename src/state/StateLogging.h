// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLoggingCategory>

// Failures of the shared state and its writer thread, also those the user sees as an alert, so that a save
// that failed at quit can still be read.
Q_DECLARE_LOGGING_CATEGORY(lcState)
