// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLoggingCategory>

// What the application root does unseen: the single-instance lock and socket that
// fail, and the old lock beside the store that is removed or left alone.
Q_DECLARE_LOGGING_CATEGORY(lcShell)
