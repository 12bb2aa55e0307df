// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLoggingCategory>

// Failures of the desktop integration: the portal's file chooser.
Q_DECLARE_LOGGING_CATEGORY(lcDesktop)
