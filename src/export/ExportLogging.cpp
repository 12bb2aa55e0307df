// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ExportLogging.h"

Q_LOGGING_CATEGORY(lcExport, "tovra.export")
