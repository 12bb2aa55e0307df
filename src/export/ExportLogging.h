// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLoggingCategory>

// Failures of Markdown export that the command line or the alert does not already show.
Q_DECLARE_LOGGING_CATEGORY(lcExport)
