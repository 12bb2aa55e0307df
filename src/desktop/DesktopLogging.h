#pragma once

#include <QLoggingCategory>

// Failures of the desktop integration: the portal's file chooser.
Q_DECLARE_LOGGING_CATEGORY(lcDesktop)
