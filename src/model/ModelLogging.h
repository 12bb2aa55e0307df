// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLoggingCategory>

// Failures of the store file that no caller is told of: a folder that cannot be synced, a leftover that
// cannot be removed.
Q_DECLARE_LOGGING_CATEGORY(lcModel)
