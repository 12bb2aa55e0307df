// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FocusLogging.h"

Q_LOGGING_CATEGORY(lcFocus, "tovra.focus")
