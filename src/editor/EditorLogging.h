// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLoggingCategory>

// Failures of the editor that it shows only as a placeholder or not at all: a
// picture file that cannot be read.
Q_DECLARE_LOGGING_CATEGORY(lcEditor)
