#pragma once

#include <QLoggingCategory>

// Failures of the application root that the user does not see: the single-instance socket.
Q_DECLARE_LOGGING_CATEGORY(lcShell)
