// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLoggingCategory>

// Failures of spelling that leave the marks away or a word unremembered, which the
// user sees nothing of: no dictionary, a broken one, a personal word list that
// cannot be read or written.
Q_DECLARE_LOGGING_CATEGORY(lcSpelling)
