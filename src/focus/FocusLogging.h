// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLoggingCategory>

// Failures of the focus timer's surface: the tray item and the focus panel's window.
Q_DECLARE_LOGGING_CATEGORY(lcFocus)
